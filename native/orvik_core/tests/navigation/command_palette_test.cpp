#include "orvik_core/navigation/command_palette.hpp"

#include <gtest/gtest.h>

namespace navigation = orvik_core::navigation;

namespace {

TEST(CommandPalette, Shortcuts) {
    ASSERT_EQ(navigation::shortcuts().size(), 7u);
    EXPECT_EQ(navigation::shortcut_by_id("close-tab")->keys, "Mod+W");
    EXPECT_FALSE(navigation::shortcut_by_id("Close-Tab").has_value());
    EXPECT_TRUE(navigation::shortcut_by_id("export-data")->opens_page);
    struct Case {
        const char* keys;
        const char* apple;
        const char* other;
    };
    const Case cases[] = {{"Mod+K", "\xE2\x8C\x98K", "Ctrl+K"},
                          {"Control+Shift+Tab", "\xE2\x8C\x83\xE2\x87\xA7Tab", "Control+Shift+Tab"},
                          {"Alt+Tab", "\xE2\x8C\xA5Tab", "Alt+Tab"},
                          {"K", "K", "K"},
                          {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(navigation::shortcut_display(c.keys, true), c.apple) << c.keys;
        EXPECT_EQ(navigation::shortcut_display(c.keys, false), c.other) << c.keys;
    }
}

TEST(CommandPalette, SlugsAndIds) {
    EXPECT_EQ(navigation::palette_slug("  Stock & Costing 2! "), "stock-costing-2");
    EXPECT_EQ(navigation::palette_slug("---"), "");
    EXPECT_EQ(navigation::palette_slug("Caf\xC3\xA9 bar"), "caf-bar");
    EXPECT_EQ(navigation::menu_command_id("general", "New sales order", std::nullopt), "general:new-sales-order");
    EXPECT_EQ(navigation::menu_command_id("Sales", "Orders", std::string("All Open")), "Sales:orders:all-open");
}

TEST(CommandPalette, Filter) {
    const std::vector<navigation::PaletteCommand> commands = {
        {"a", "New sales order", "Sales", "sales new sales order", std::nullopt},
        {"b", "Stock count", "Stock", "inventory stock count", std::nullopt},
        {"c", "Sales report", "Reports", "reports sales report", std::nullopt}};
    EXPECT_EQ(navigation::filter_command_indices(commands, "   "), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(navigation::filter_command_indices(commands, " Order  SALES "), (std::vector<std::size_t>{0}));
    EXPECT_EQ(navigation::filter_command_indices(commands, "sales"), (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(navigation::filter_command_indices(commands, "payroll").empty());
    EXPECT_EQ(navigation::filter_commands(commands, "count")[0].id, "b");
}

}  // namespace
