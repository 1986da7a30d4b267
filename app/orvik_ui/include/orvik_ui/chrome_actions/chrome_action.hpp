#pragma once
// What a page's action looks like in the chrome bar, and what a page header lifts there.

#include "orvik_ui/menu/menu_list.hpp"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::chrome_actions {

// One action as the chrome bar shows it. Immutable once made.
struct OrvikChromeAction {
    QString key;  // empty: none
    QString label;
    std::optional<char32_t> icon;
    bool primary = false;
    std::function<void()> onPressed;                        // absent for menu actions and disabled actions
    std::optional<std::vector<menu::OrvikMenuItem>> items;  // present: the action opens these entries
    bool overflow = false;                                  // never a pill: its entries always go to "More actions"

    bool enabled() const;
    QString chromeKey() const;
    std::vector<menu::OrvikMenuItem> menuItems() const;

    // Look identity: everything the bar draws, callbacks only for presence.
    bool sameAs(const OrvikChromeAction& other) const;

    // The action a view stands for, or none when the view must stay in the page.
    static std::optional<OrvikChromeAction> describe(const QWidget* view);
};

// What a page header publishes into the chrome bar.
struct OrvikChromeLift {
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QColor> statusColor;  // the 7 by 7 dot before the subtitle
    QPointer<QWidget> tag;              // a state tag, a row of them or a spacer; the bar mirrors it
    std::function<void()> onBack;
    std::vector<OrvikChromeAction> actions;
    std::vector<menu::OrvikMenuItem> moreItems;  // extra "More actions" entries
    QString moreKey;                             // extra key of the "More actions" trigger; empty: none

    bool sameAs(const OrvikChromeLift& other) const;
};

// Entries are the same by label, enabled state, icon and key; handlers are not compared.
bool orvikSameItems(const std::optional<std::vector<menu::OrvikMenuItem>>& a,
                    const std::optional<std::vector<menu::OrvikMenuItem>>& b);

// Tags are the same by kind and key, then by what the kind draws. `previous` is the tag of
// the lift already published.
bool orvikSameTag(const QWidget* previous, const QWidget* next);

}  // namespace orvik_ui::chrome_actions
