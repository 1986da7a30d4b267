#pragma once
// An action menu: a trigger view that opens its commands in a popover.

#include "orvik_ui/menu/menu_list.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace orvik_ui::kit {
class KitPopover;
}  // namespace orvik_ui::kit

namespace orvik_ui::menu {

enum class OrvikMenuAlign { start, end };

struct OrvikMenuTriggerOptions {
    QString key;              // the menu's own view key; empty: none
    bool searchable = false;  // a filter field over the entries
    OrvikMenuAlign align = OrvikMenuAlign::start;
};

// Wraps the trigger (owned); a click on it or on a view inside it, or Enter, Space or Down
// while it has the focus, opens the items (with a filter field when searchable) 4 pixels
// below, aligned at the trigger's start or end. The popover closes on an outside click,
// Escape or a pick. The items may be replaced at any time; a provider, when set, is asked
// for them at every opening.
class OrvikMenu : public QWidget {
    Q_OBJECT
  public:
    OrvikMenu(std::vector<OrvikMenuItem> items, QWidget* trigger, OrvikMenuTriggerOptions options = {},
              QWidget* parent = nullptr);
    ~OrvikMenu() override;

    void open();
    void close();
    bool isOpen() const;
    QWidget* trigger() const { return trigger_; }
    QWidget* popover() const;
    const std::vector<OrvikMenuItem>& items() const { return items_; }
    bool searchable() const { return options_.searchable; }
    OrvikMenuAlign align() const { return options_.align; }
    void setItems(std::vector<OrvikMenuItem> items) { items_ = std::move(items); }
    void setItemsProvider(std::function<std::vector<OrvikMenuItem>()> provider) { provider_ = std::move(provider); }

  signals:
    void openChanged(bool open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool fromTrigger(const QObject* watched) const;
    std::vector<OrvikMenuItem> items_;
    std::function<std::vector<OrvikMenuItem>()> provider_;
    QWidget* trigger_;
    OrvikMenuTriggerOptions options_;
    QPointer<kit::KitPopover> popover_;
};

}  // namespace orvik_ui::menu
