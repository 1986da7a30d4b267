#pragma once
// A trigger view that opens a pop-up list of menu entries below itself.

#include "menu/context_menu.hpp"
#include "menu/menu_list.hpp"

#include <QPointer>

#include <QWidget>

#include <vector>

namespace orvik_ui::chrome_actions {

struct OrvikActionMenuOptions {
    QString key;
    bool searchable = false;  // a filter field over the entries
    bool alignEnd = true;     // the list's end lines up with the trigger's end
    QString routeKey;         // key given to the opened list
};

// The pop-up menu anchor: a trigger view (owned) that opens its entries below it on a
// click, Enter or Space. The entries may be replaced at any time; a provider, when set,
// is asked for them at every opening.
class OrvikActionMenu : public QWidget {
    Q_OBJECT
  public:
    OrvikActionMenu(QWidget* trigger, std::vector<menu::OrvikMenuItem> items, OrvikActionMenuOptions options = {},
                    QWidget* parent = nullptr);

    QWidget* trigger() const { return trigger_; }
    const std::vector<menu::OrvikMenuItem>& items() const { return items_; }
    bool searchable() const { return options_.searchable; }
    void setItems(std::vector<menu::OrvikMenuItem> items) { items_ = std::move(items); }
    void setItemsProvider(std::function<std::vector<menu::OrvikMenuItem>()> provider);

    void open();
    bool isOpen() const;
    menu::OrvikContextMenuRoute* route() const { return route_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QWidget* trigger_;
    std::vector<menu::OrvikMenuItem> items_;
    std::function<std::vector<menu::OrvikMenuItem>()> provider_;
    OrvikActionMenuOptions options_;
    QPointer<menu::OrvikContextMenuRoute> route_;
};

}  // namespace orvik_ui::chrome_actions
