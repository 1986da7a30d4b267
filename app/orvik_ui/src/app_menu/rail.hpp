#pragma once
// The rail column's controls: module buttons, the menu toggle and identity buttons.

#include "orvik_ui/app_menu/menu_model.hpp"
#include "backoffice/tap_surface.hpp"

namespace orvik_ui::app_menu {

// One module: a pill with the icon, the label under it and a signal dot.
class OrvikRailButton : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikRailButton(OrvikModule module, bool drawer, std::function<void()> onTap, QWidget* parent = nullptr);
    void setState(bool selected, bool current);
    bool isSelected() const { return selected_; }
    bool isCurrent() const { return current_; }
    const OrvikModule& module() const { return module_; }
    QColor pillColor() const;  // transparent without a pill
    QColor iconColor() const;
    QColor dotColor() const;  // transparent without a dot
    QWidget* dot() const { return dot_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    OrvikModule module_;
    bool drawer_;
    bool selected_ = false, current_ = false;
    QWidget* dot_ = nullptr;
};

// The 44 by 44 button under the rail that opens or closes the menu.
class OrvikRailToggle : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikRailToggle(bool open, std::function<void()> onTap, QWidget* parent = nullptr);
    void setOpen(bool open);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    bool open_;
};

// A workspace or person: the monogram tile, and name and subtitle when there is room.
// With entries it opens them in a pop-up list; without, it is a plain label.
class OrvikIdentityButton : public QWidget {
    Q_OBJECT
  public:
    OrvikIdentityButton(OrvikMenuIdentity identity, bool wide, bool drawer, QWidget* parent = nullptr);
    bool linesShown() const;
    bool isButton() const { return !identity_.items.empty(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikMenuIdentity identity_;
    bool wide_, drawer_;
};

}  // namespace orvik_ui::app_menu
