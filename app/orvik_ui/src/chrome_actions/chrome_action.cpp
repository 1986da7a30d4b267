#include "orvik_ui/chrome_actions/chrome_action.hpp"

#include "menu/orvik_menu.hpp"
#include "chrome_actions/chrome_button.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/compact/state_tag.hpp"

#include <QHBoxLayout>
#include <QLayout>

namespace orvik_ui::chrome_actions {

using compact::CompactChip;
using compact::StateTag;
using menu::OrvikMenuItem;

bool OrvikChromeAction::enabled() const {
    if (items) return std::any_of(items->begin(), items->end(), [](const OrvikMenuItem& i) { return i.enabled; });
    return static_cast<bool>(onPressed);
}

QString OrvikChromeAction::chromeKey() const { return key.isEmpty() ? QStringLiteral("chrome.") + label : key; }

std::vector<OrvikMenuItem> OrvikChromeAction::menuItems() const {
    if (items) return *items;
    return {OrvikMenuItem{.label = label,
                          .action = onPressed ? onPressed : std::function<void()>([] {}),
                          .icon = icon,
                          .enabled = static_cast<bool>(onPressed),
                          .keepsOpen = false,
                          .key = chromeKey()}};
}

bool orvikSameItems(const std::optional<std::vector<OrvikMenuItem>>& a,
                    const std::optional<std::vector<OrvikMenuItem>>& b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i) {
        const OrvikMenuItem& x = (*a)[i];
        const OrvikMenuItem& y = (*b)[i];
        if (x.label != y.label || x.enabled != y.enabled || x.icon != y.icon || x.key != y.key) return false;
    }
    return true;
}

bool OrvikChromeAction::sameAs(const OrvikChromeAction& o) const {
    return key == o.key && label == o.label && icon == o.icon && primary == o.primary && overflow == o.overflow &&
           enabled() == o.enabled() && orvikSameItems(items, o.items);
}

namespace {

// A plain chip: a label and nothing that only a chip can draw.
bool chromeActionPlainChip(const CompactChip* chip) {
    const auto& o = chip->options();
    return !chip->label().isEmpty() && !chip->isLink() && !o.figure && !o.value && !o.count && !o.leading &&
           !o.trailingIcon && !o.suffix && !o.badge && !o.dot;
}

// A plain widget that is only a sized box (no layout of a row).
bool chromeActionIsRow(const QWidget* w) { return qobject_cast<const QHBoxLayout*>(w->layout()) != nullptr; }

std::vector<const QWidget*> chromeActionRowChildren(const QWidget* w) {
    std::vector<const QWidget*> out;
    const QLayout* l = w->layout();
    for (int i = 0; i < l->count(); ++i)
        if (const QWidget* c = l->itemAt(i)->widget()) out.push_back(c);
    return out;
}

}  // namespace

std::optional<OrvikChromeAction> OrvikChromeAction::describe(const QWidget* view) {
    if (!view) return std::nullopt;
    if (const auto* b = qobject_cast<const OrvikChromeButton*>(view)) {
        const OrvikChromeButtonOptions& o = b->options();
        return OrvikChromeAction{.key = o.key,
                                 .label = o.label,
                                 .icon = o.icon,
                                 .primary = o.primary,
                                 .onPressed = o.onPressed,
                                 .items = std::nullopt,
                                 .overflow = o.overflow};
    }
    if (const auto* chip = qobject_cast<const CompactChip*>(view)) {
        if (!chromeActionPlainChip(chip)) return std::nullopt;
        const auto& o = chip->options();
        return OrvikChromeAction{.key = o.key,
                                 .label = chip->label(),
                                 .icon = o.icon,
                                 .primary = o.selected,
                                 .onPressed = o.onTap,
                                 .items = std::nullopt,
                                 .overflow = false};
    }
    if (const auto* m = qobject_cast<const menu::OrvikMenu*>(view)) {
        if (m->searchable()) return std::nullopt;
        const std::optional<OrvikChromeAction> trigger = describe(m->trigger());
        if (!trigger || trigger->items) return std::nullopt;
        return OrvikChromeAction{.key = m->objectName().isEmpty() ? trigger->key : m->objectName(),
                                 .label = trigger->label,
                                 .icon = trigger->icon,
                                 .primary = trigger->primary,
                                 .onPressed = {},
                                 .items = m->items(),
                                 .overflow = false};
    }
    return std::nullopt;
}

bool orvikSameTag(const QWidget* previous, const QWidget* next) {
    if (previous == next) return true;
    if (!previous || !next) return false;
    if (previous->metaObject() != next->metaObject()) return false;
    if (previous->objectName() != next->objectName()) return false;
    if (const auto* a = qobject_cast<const StateTag*>(previous)) {
        const auto* b = qobject_cast<const StateTag*>(next);
        return a->text() == b->text() && a->options().tone == b->options().tone &&
               a->options().waiting == b->options().waiting && a->options().dense == b->options().dense;
    }
    if (previous->metaObject() != &QWidget::staticMetaObject) return false;
    if (chromeActionIsRow(previous) != chromeActionIsRow(next)) return false;
    if (chromeActionIsRow(previous)) {
        const auto xs = chromeActionRowChildren(previous);
        const auto ys = chromeActionRowChildren(next);
        if (xs.size() != ys.size()) return false;
        for (size_t i = 0; i < xs.size(); ++i)
            if (!orvikSameTag(xs[i], ys[i])) return false;
        return true;
    }
    // A sized box: only an empty previous box can stand for the new one.
    const bool previousHasChild = previous->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    return !previousHasChild && previous->minimumSize() == next->minimumSize() &&
           previous->maximumSize() == next->maximumSize();
}

bool OrvikChromeLift::sameAs(const OrvikChromeLift& o) const {
    if (title != o.title || subtitle != o.subtitle || statusColor != o.statusColor) return false;
    if (!orvikSameTag(tag, o.tag)) return false;
    if (static_cast<bool>(onBack) != static_cast<bool>(o.onBack)) return false;
    if (moreKey != o.moreKey) return false;
    if (!orvikSameItems(moreItems, o.moreItems)) return false;
    if (actions.size() != o.actions.size()) return false;
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i].sameAs(o.actions[i])) return false;
    return true;
}

}  // namespace orvik_ui::chrome_actions
