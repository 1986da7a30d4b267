#include "compact/compact_avatar.hpp"
#include "compact/compact_icon_button.hpp"
#include "compact/compact_tab_dock.hpp"
#include "compact/compact_top_bar.hpp"
#include "compact/monogram_tile.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;

namespace {

TEST(Monogram, InitialsTable) {
    const std::pair<const char*, const char*> cases[] = {{"", "?"},
                                                         {"   ", "?"},
                                                         {"  mama  ", "MA"},
                                                         {"a", "A"},
                                                         {"Juma Ali", "JA"},
                                                         {"Juma Ali Omar", "JA"},
                                                         {"duka\tla\nmama", "DL"}};
    for (auto [name, want] : cases) EXPECT_EQ(MonogramTile::initials(name), want) << name;
}

TEST(Monogram, SizesAndColours) {
    EXPECT_NEAR(MonogramTile::fontSizeFor(44), 11.968, 1e-9);
    EXPECT_NEAR(MonogramTile::fontSizeFor(40), 12, 1e-9);
    EXPECT_NEAR(MonogramTile::fontSizeFor(38), 38 * 0.292, 1e-9);
    EXPECT_NEAR(MonogramTile::fontSizeFor(52), 52 * 0.286, 1e-9);
    EXPECT_EQ(MonogramTile::radiusFor(44), 14);
    EXPECT_EQ(MonogramTile::radiusFor(32), 10);
    QWidget page;
    auto* plain = new MonogramTile({.text = "JA"}, &page);
    auto* inner = new MonogramTile({.text = "JA"});
    OrvikOnSurface card(true, inner, &page);
    const OrvikCompactTokens& t = compact(&page);
    EXPECT_EQ(plain->fillColor(), t.surface);
    EXPECT_EQ(inner->fillColor(), t.sunken);
    MonogramTile brand({.text = "JA", .fill = MonogramFill::brand});
    EXPECT_EQ(brand.fillColor(), t.accent);
    EXPECT_EQ(brand.inkColor(), QColor(Qt::white));
    MonogramTile explicitColour({.text = "JA", .color = QColor(Qt::red)});
    EXPECT_EQ(explicitColour.inkColor(), t.inkSoft);
    EXPECT_EQ(toString(MonogramFill::well), "MonogramFill.well");
}

TEST(CompactIconButtonTest, SizesColoursAndTaps) {
    const std::pair<double, int> sizes[] = {{44, 18}, {40, 16}, {36, 15}, {28, 11}};
    for (auto [d, icon] : sizes) EXPECT_EQ(CompactIconButton::iconSize(d), icon);
    CompactIconButton filled(
        orvik_ui::icons::plus, "Add", [] {}, true);
    EXPECT_EQ(filled.fillColor(), compact(&filled).fill());
    EXPECT_EQ(filled.iconColor(), compact(&filled).onFill());
    CompactIconButton well(
        orvik_ui::icons::plus, "Add", [] {}, false, true);
    EXPECT_EQ(well.fillColor(), compact(&well).sunken);
    CompactIconButton dead(orvik_ui::icons::x, "Close", nullptr);
    EXPECT_FALSE(dead.pressable()->isInteractive());
    EXPECT_EQ(dead.accessibleDescription(), "Close");  // the tooltip stays
}

TEST(TabDock, SelectsByTapAndShowsBadges) {
    QWidget window;
    std::vector<int> chosen;
    auto* dock = new CompactTabDock(
        {{orvik_ui::icons::plus, "Sell", 3, "dock.sell"},
         {orvik_ui::icons::search, "Find", 0, "dock.find"},
         {orvik_ui::icons::info, "More", std::nullopt, "dock.more"}},
        0, [&](int i) { chosen.push_back(i); }, true);
    (new QVBoxLayout(&window))->addWidget(dock);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(360, 90);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(dock->height(), 66);
    auto* find = window.findChild<OrvikPressable*>("dock.find");
    ASSERT_NE(find, nullptr);
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_TRUE(window.findChild<QWidget*>("dock.sell")->property("orvikSelected").toBool());
    CompactTabDock none({{orvik_ui::icons::plus, "Sell", {}, "a"}}, 5, nullptr, false);
    EXPECT_EQ(none.height(), 62);
    EXPECT_FALSE(none.findChild<QWidget*>("a")->property("orvikSelected").toBool());
}

TEST(DesignKitGallery, CompactBars) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new CompactTopBar("Till", "Shift opened 08:00",
                                         {new CompactIconButton(orvik_ui::icons::search, "Search", [] {}),
                                          new CompactIconButton(
                                              orvik_ui::icons::plus, "New sale", [] {}, true)}));
        auto* row = new QHBoxLayout;
        row->addWidget(new MonogramTile({.text = MonogramTile::initials("Juma Ali"), .size = 44}));
        row->addWidget(new MonogramTile({.text = "MA", .fill = MonogramFill::brand, .size = 40}));
        row->addWidget(new MonogramTile({.icon = orvik_ui::icons::search, .fill = MonogramFill::well, .size = 32}));
        row->addWidget(new CompactAvatar("AO"));
        row->addStretch(1);
        col->addLayout(row);
        col->addWidget(new CompactTabDock(
            {{orvik_ui::icons::plus, "Sell", 3, "dock.sell"},
             {orvik_ui::icons::search, "Find", {}, "dock.find"},
             {orvik_ui::icons::info, "More", {}, "dock.more"}},
            0, [](int) {}, true));
        return w;
    };
    expectDistinctShots(shootFamily("compact-bars", build, 380));
}

}  // namespace
