#pragma once
// An action menu: a trigger view that opens its commands in a popover.

#include "menu/menu_list.hpp"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace orvik_ui::kit {
class KitPopover;
}  // namespace orvik_ui::kit

namespace orvik_ui::menu {

enum class OrvikMenuAlign { start, end };

// Wraps the trigger; a click on it, or Enter, Space or Down while it has the focus, opens
// the items (with a filter field when searchable) 4 pixels below, aligned at the
// trigger's start or end. The popover closes on an outside click, Escape or a pick.
class OrvikMenu : public QWidget {
    Q_OBJECT
  public:
    OrvikMenu(std::vector<OrvikMenuItem> items, QWidget* trigger, bool searchable = false,
              OrvikMenuAlign align = OrvikMenuAlign::start, QWidget* parent = nullptr);
    ~OrvikMenu() override;

    void open();
    void close();
    bool isOpen() const;
    QWidget* trigger() const { return trigger_; }
    QWidget* popover() const;

  signals:
    void openChanged(bool open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<OrvikMenuItem> items_;
    QWidget* trigger_;
    bool searchable_;
    OrvikMenuAlign align_;
    QPointer<kit::KitPopover> popover_;
};

}  // namespace orvik_ui::menu
