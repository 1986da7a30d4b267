#pragma once
// The navigation entry a view sits in: a full page or a pop-up, current or covered.

#include <QWidget>

namespace orvik_ui::shell {

enum class OrvikRouteKind { page, popup };

// Marks the subtree of one navigation entry. The router (or a test) tells it whether it is
// the topmost entry; headers ask it whether they may take the chrome.
class OrvikRouteScope : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikRouteScope(QWidget* child, OrvikRouteKind kind = OrvikRouteKind::page, QWidget* parent = nullptr);
    static OrvikRouteScope* of(const QWidget* widget);

    OrvikRouteKind kind() const { return kind_; }
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);

  signals:
    void currentChanged(bool current);

  private:
    OrvikRouteKind kind_;
    bool current_ = true;
};

}  // namespace orvik_ui::shell
