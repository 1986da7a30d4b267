#pragma once
// Scope widgets that hand inherited facts (surface, motion) down a subtree.

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace orvik_ui::foundation {

// Inherited facts of a subtree are dynamic properties on a scope widget; a view asks for
// the nearest one above it.
QVariant inheritedValue(const QWidget* widget, const char* property);

// Sent to every widget below a scope whose fact changed, for views that build from it.
inline const QEvent::Type kOrvikScopeChanged = static_cast<QEvent::Type>(QEvent::User + 613);

// A container that lays out one child filling it and carries one inherited fact.
class OrvikScope : public QWidget {
    Q_OBJECT
  public:
    OrvikScope(const char* property, const QVariant& value, QWidget* child, QWidget* parent = nullptr);
    void setValue(const QVariant& value);
    QWidget* child() const { return child_; }

  private:
    QByteArray property_;
    QWidget* child_;
};

// Marks a subtree drawn on a raised surface (a card): neutral fills switch to `sunken`.
class OrvikOnSurface : public OrvikScope {
    Q_OBJECT
  public:
    OrvikOnSurface(bool onSurface, QWidget* child, QWidget* parent = nullptr);
    static bool of(const QWidget* widget);
};

// The platform's motion settings for a subtree (tests and the customer display override it).
class OrvikMotionScope : public OrvikScope {
    Q_OBJECT
  public:
    OrvikMotionScope(bool reduced, QWidget* child, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::foundation
