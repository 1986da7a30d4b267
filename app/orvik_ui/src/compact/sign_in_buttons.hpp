#pragma once
// The provider sign-in buttons and the divider between them.

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace orvik_ui::foundation {
struct OrvikCompactTokens;
}  // namespace orvik_ui::foundation

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// Draws the Apple logo from its fixed path, scaled by the shorter side / 24, from the top-left.
class OrvikAppleLogoPainter {
  public:
    explicit OrvikAppleLogoPainter(QColor color) : color_(color) {}
    static const QPainterPath& path();  // on the 24 by 24 grid
    static double scaleFor(const QSizeF& size);
    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const OrvikAppleLogoPainter& old) const { return old.color_ != color_; }
    QColor color() const { return color_; }

  private:
    QColor color_;
};

enum class OrvikProvider { apple, google };

// A full-width pill that signs in with a provider.
class OrvikSignInButton : public QWidget {
    Q_OBJECT
  public:
    OrvikSignInButton(OrvikProvider provider, const QString& label, std::function<void()> onPressed, bool busy = false,
                      double height = 52, QWidget* parent = nullptr);
    bool isTappable() const { return onPressed_ && !busy_; }
    double opacity() const { return onPressed_ || busy_ ? 1.0 : 0.5; }
    QColor fillColor() const;
    QColor labelColor() const;
    std::optional<QColor> borderColor() const;
    motion::OrvikPressable* pressable() const { return pressable_; }
    QSize sizeHint() const override;

  private:
    class Face;
    OrvikProvider provider_;
    QString label_;
    std::function<void()> onPressed_;
    bool busy_;
    double height_;
    motion::OrvikPressable* pressable_;
};

class OrvikAppleButton : public OrvikSignInButton {
    Q_OBJECT
  public:
    OrvikAppleButton(const QString& label, std::function<void()> onPressed, bool busy = false, double height = 52,
                     QWidget* parent = nullptr)
        : OrvikSignInButton(OrvikProvider::apple, label, std::move(onPressed), busy, height, parent) {}
};

class OrvikGoogleButton : public OrvikSignInButton {
    Q_OBJECT
  public:
    OrvikGoogleButton(const QString& label, std::function<void()> onPressed, bool busy = false, double height = 52,
                      QWidget* parent = nullptr)
        : OrvikSignInButton(OrvikProvider::google, label, std::move(onPressed), busy, height, parent) {}
    // The hairline colour of the Google pill and the or-divider.
    static QColor edgeOf(const foundation::OrvikCompactTokens& tokens);
};

// Two lines with a lower-cased word between them.
class OrvikOrDivider : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikOrDivider(const QString& label, QWidget* parent = nullptr);
    QString shownText() const { return label_.toLower(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString label_;
};

}  // namespace orvik_ui::compact
