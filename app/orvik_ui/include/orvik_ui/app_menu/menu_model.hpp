#pragma once
// What the app menu shows: identities, a module's panel content and its entries.

#include "orvik_ui/backoffice/app_module.hpp"
#include "orvik_ui/menu/menu_action.hpp"
#include "orvik_ui/menu/menu_list.hpp"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvik_ui::app_menu {

using backoffice::OrvikModule;
using backoffice::OrvikModuleSignal;

using menu::OrvikMenuAction;

// Who or what the menu belongs to: the workspace at the top, the person at the bottom.
struct OrvikMenuIdentity {
    QString monogram;
    QString name;
    QString subtitle;
    std::vector<menu::OrvikMenuItem> items;  // empty: a plain label, not a button
    bool business = false;                   // square accent tile; a person gets a round one
};

struct OrvikMenuPrimary {
    QString label;
    std::function<void()> onTap;
    bool creates = false;  // a plus in the knob instead of the usual arrow
    std::optional<QString> detail;
};

struct OrvikMenuAttentionRow {
    QString key;
    QString label;
    std::optional<int> count;
    std::function<void()> onTap;
    bool urgent = false;  // a count above zero in the alarm tone
};

struct OrvikMenuAttention {
    std::vector<OrvikMenuAttentionRow> rows;
    QString hint;        // while some row counts above zero
    QString emptyLabel;  // while none does
};

struct OrvikMenuSection {
    QString title;
    std::vector<OrvikMenuAction> actions;  // none: the section is not shown
    bool quiet = false;                    // hairline above, plain icons, lighter labels
    std::optional<QString> id;
    bool folded = false;    // rows behind a "Show N more" toggle
    bool expanded = false;  // a folded section starts open; a change from the owner applies
    std::function<void(bool)> onExpandedChanged;
};

struct OrvikMenuContent {
    std::optional<OrvikMenuPrimary> primary;
    std::optional<OrvikMenuAttention> attention;
    std::vector<OrvikMenuSection> sections;
};

// Colours of selected and "on" things in every menu view, inverted against the page.
struct OrvikMenuFill {
    QColor fill, ink, soft;
    static OrvikMenuFill of(const QWidget* context);
};

}  // namespace orvik_ui::app_menu
