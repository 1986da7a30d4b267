#pragma once
// The app menu's column: workspace, the rail of modules with the panel beside it, account.

#include "orvik_ui/app_menu/menu_model.hpp"

#include <QWidget>

class QHBoxLayout;

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::app_menu {

class OrvikRailButton;
class OrvikRailToggle;

struct OrvikSidebarBodyOptions {
    std::vector<OrvikModule> modules;
    std::optional<QString> openModule;  // given only while a panel shows
    std::optional<QString> activeModule;
    OrvikMenuIdentity workspace;
    std::optional<OrvikMenuIdentity> account;
    bool wide = false;  // names beside the monograms
    std::function<void(const QString&)> onModule;
    bool railToggle = false;
    bool railToggleOpen = false;
    std::function<void()> onToggle;
    double topInset = 0;  // a window-drag strip of this height at the top
    bool drawer = false;  // drawn on the drawer's surface
    double gapTop = 12, gapMiddle = 6, gapBottom = 12;
};

// Keeps its buttons for its whole life: selection and the panel are updated in place, so
// focus and scroll position survive.
class OrvikSidebarBody : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSidebarBody(OrvikSidebarBodyOptions options, QWidget* parent = nullptr);

    void setSelection(std::optional<QString> openModule, std::optional<QString> activeModule);
    void setToggleOpen(bool open);
    // Shows `panel` beside the rail (none hides it); the previous panel is deleted.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return panel_; }
    OrvikRailButton* railButton(const QString& id) const;
    QWidget* railScroll() const { return railScroll_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikSidebarBodyOptions options_;
    std::vector<OrvikRailButton*> buttons_;
    OrvikRailToggle* toggle_ = nullptr;
    QWidget* railScroll_ = nullptr;
    QWidget* panel_ = nullptr;
    QHBoxLayout* row_ = nullptr;
};

}  // namespace orvik_ui::app_menu
