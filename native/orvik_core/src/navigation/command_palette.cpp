#include "orvik_core/navigation/command_palette.hpp"

#include "orvik_core/text/slug.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::navigation {

const std::vector<ShortcutDef>& shortcuts() {
    static const std::vector<ShortcutDef> table = {
        {"command-palette", "Mod+K", "Command palette", "General", false},
        {"close-tab", "Mod+W", "Close tab", "Tabs", false},
        {"next-tab", "Control+Tab", "Next tab", "Tabs", false},
        {"prev-tab", "Control+Shift+Tab", "Previous tab", "Tabs", false},
        {"new-sales-order", "Mod+N", "New sales order", "Sales", true},
        {"import-data", "Mod+I", "Import data", "Data", true},
        {"export-data", "Mod+E", "Export data", "Data", true},
    };
    return table;
}

std::optional<ShortcutDef> shortcut_by_id(std::string_view id) {
    for (const auto& s : shortcuts())
        if (s.id == id) return s;
    return std::nullopt;
}

std::string shortcut_display(std::string_view keys, bool apple) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = keys.find('+', start);
        names.push_back(keys.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view n = names[i];
        if (apple) {
            if (n == "Mod") {
                out += "\xE2\x8C\x98";
            } else if (n == "Control") {
                out += "\xE2\x8C\x83";
            } else if (n == "Shift") {
                out += "\xE2\x87\xA7";
            } else if (n == "Alt") {
                out += "\xE2\x8C\xA5";
            } else {
                out += n;
            }
        } else {
            if (i > 0) out.push_back('+');
            out += n == "Mod" ? std::string_view("Ctrl") : n;
        }
    }
    return out;
}

std::string palette_slug(std::string_view text) { return text::make_slug(text, '-'); }

std::string menu_command_id(std::string_view module, std::string_view label,
                            const std::optional<std::string>& sub_label) {
    std::string id = std::string(module) + ":" + palette_slug(label);
    if (sub_label) id += ":" + palette_slug(*sub_label);
    return id;
}

std::vector<std::size_t> filter_command_indices(const std::vector<PaletteCommand>& commands, std::string_view query) {
    const std::string prepared = text::lower(text::trim_ecma(query));
    std::vector<std::string> words;
    std::string word;
    for (char32_t c : text::code_points(prepared)) {
        if (text::is_white_space(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            text::append_utf8(word, c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        bool all = true;
        for (const auto& w : words) all = all && commands[i].search_text.find(w) != std::string::npos;
        if (all) out.push_back(i);
    }
    return out;
}

std::vector<PaletteCommand> filter_commands(const std::vector<PaletteCommand>& commands, std::string_view query) {
    std::vector<PaletteCommand> out;
    for (std::size_t i : filter_command_indices(commands, query)) out.push_back(commands[i]);
    return out;
}

}  // namespace orvik_core::navigation
