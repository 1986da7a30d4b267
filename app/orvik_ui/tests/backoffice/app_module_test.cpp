#include "orvik_ui/backoffice/app_module.hpp"
#include "backoffice/status_item.hpp"

#include <gtest/gtest.h>

using namespace orvik_ui::backoffice;

namespace {

TEST(BottomNavItemTest, MadeFromAModuleCopiesItAndIsNeverProminent) {
    const OrvikModule modules[] = {
        {.id = "general", .label = "Home", .icon = 0xE0F5},
        {.id = "inventory", .label = "Stock", .icon = 0xE12D, .signal = OrvikModuleSignal::waiting},
        {.id = "sales", .label = "Sell", .icon = 0xE15C, .signal = OrvikModuleSignal::wrong},
    };
    for (const OrvikModule& m : modules) {
        const OrvikBottomNavItem item = OrvikBottomNavItem::module(m);
        EXPECT_EQ(item.id, m.id);
        EXPECT_EQ(item.label, m.label);
        EXPECT_EQ(item.icon, m.icon);
        EXPECT_EQ(item.signal, m.signal) << m.id.toStdString();
        EXPECT_FALSE(item.prominent);
        EXPECT_EQ(item.key(), "nav." + m.id);
    }
}

TEST(BottomNavItemTest, ModuleDefaultsToNoSignal) {
    const OrvikModule bare{.id = "reports", .label = "Reports"};
    EXPECT_EQ(bare.signal, OrvikModuleSignal::none);
    EXPECT_EQ(OrvikBottomNavItem::module(bare).signal, OrvikModuleSignal::none);
}

}  // namespace
