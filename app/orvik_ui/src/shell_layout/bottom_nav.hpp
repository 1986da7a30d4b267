#pragma once
// The phone's floating bottom navigation.

#include "backoffice/status_item.hpp"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::shell_layout {

// The gap under the navigation: 22 less what enclosing safe areas already took of the
// system's bottom inset, never below 0.
double orvikBottomNavGap(double systemInset, double remainingInset);

struct OrvikBottomNavOptions {
    std::vector<backoffice::OrvikBottomNavItem> items;
    std::optional<QString> activeId;
    std::function<void(const QString&)> onSelect;
    double systemInset = 0;     // the window's bottom system inset
    double remainingInset = 0;  // what is still reported here
};

// A rounded 66-high bar at the bottom of a 92-high strip; items share its width, and a
// prominent item rises above it.
class OrvikBottomNav : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikBottomNav(OrvikBottomNavOptions options, QWidget* parent = nullptr);
    double bottomGap() const;
    QSize sizeHint() const override;
    static constexpr int kHeight = 92;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    OrvikBottomNavOptions options_;
    std::vector<QWidget*> buttons_;
};

}  // namespace orvik_ui::shell_layout
