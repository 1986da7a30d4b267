#pragma once
// Keyboard shortcuts, palette command ids and the palette's filter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::navigation {

struct ShortcutDef {
    std::string id;
    std::string keys;
    std::string label;
    std::string group;
    bool opens_page = false;
};

struct PaletteCommand {
    std::string id;
    std::string label;
    std::string group;
    std::string search_text;
    std::optional<std::string> shortcut;
};

const std::vector<ShortcutDef>& shortcuts();
std::optional<ShortcutDef> shortcut_by_id(std::string_view id);
std::string shortcut_display(std::string_view keys, bool apple);
std::string palette_slug(std::string_view text);
std::string menu_command_id(std::string_view module, std::string_view label,
                            const std::optional<std::string>& sub_label);
std::vector<std::size_t> filter_command_indices(const std::vector<PaletteCommand>& commands, std::string_view query);
std::vector<PaletteCommand> filter_commands(const std::vector<PaletteCommand>& commands, std::string_view query);

}  // namespace orvik_core::navigation
