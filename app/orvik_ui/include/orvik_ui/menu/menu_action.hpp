#pragma once
// The entry of the side menu and of touch rows.

#include <QString>

#include <functional>
#include <optional>

namespace orvik_ui::menu {

struct OrvikMenuAction {
    QString label;
    std::optional<char32_t> icon;   // none: touch rows draw the kit's default entry glyph
    std::optional<QString> id;      // the page the entry opens; selects the side menu's entry when active
    std::optional<QString> detail;  // a second, muted line
    std::function<void()> onTap;
    std::function<void()> onCreate;      // quick create (side menu only): a plus button ends the row
    std::optional<QString> createLabel;  // default "New in " and the label
    std::optional<QString> badge;        // a short pill (side menu only)
    bool enabled = true;

    // The entry's view id: its id, else its label.
    QString viewId() const { return id.value_or(label); }
};

}  // namespace orvik_ui::menu
