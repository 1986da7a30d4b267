#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

TEST(CompactChipTest, MeasuresByForm) {
    struct Case {
        const char* name;
        CompactChipOptions options;
        double label, gap, left, right;
    };
    const Case cases[] = {
        {"plain 34", {}, 13, 7, 12, 12},
        {"plain 36", {.height = 36}, 13, 7, 13, 13},
        {"plain 40", {.height = 40}, 13, 7, 15, 15},
        {"strong", {.strong = true}, 12.5, 7, 12, 12},
        {"figure", {.figure = true, .value = QString("12")}, 12.5, 9, 18, 18},
        {"trailing icon", {.trailingIcon = char32_t(0xE06D)}, 13, 7, 12, 10},
        {"leading", {.leading = new QWidget}, 13, 7, 6, 12},
        {"forced button", {.button = true}, 13.5, 8, 18, 18},
    };
    for (const Case& c : cases) {
        CompactChip chip("Label", c.options);
        EXPECT_EQ(chip.labelSize(), c.label) << c.name;
        EXPECT_EQ(chip.gap(), c.gap) << c.name;
        EXPECT_EQ(chip.paddingLeft(), c.left) << c.name;
        EXPECT_EQ(chip.paddingRight(), c.right) << c.name;
    }
    std::unique_ptr<CompactChip> link(CompactChip::link("See all"));
    EXPECT_EQ(link->labelSize(), 13);
    EXPECT_EQ(link->paddingLeft(), 11);
    EXPECT_EQ(link->paddingRight(), 9);
    EXPECT_EQ(link->options().trailingIcon, CompactChip::kLinkIcon);
    std::unique_ptr<CompactChip> small(CompactChip::link("See all", {.height = 26}));
    EXPECT_EQ(small->labelSize(), 12);
}

TEST(CompactChipTest, ButtonLookOnlyInsideTheScope) {
    QWidget page;
    auto* col = new QVBoxLayout(&page);
    auto* inside = new CompactChip("Save", {.height = 44, .strong = true});
    auto* suppressed = new CompactChip("Save", {.button = false, .height = 44, .strong = true});
    auto* link = CompactChip::link("Help", {.height = 44});
    auto* holder = new QWidget;
    auto* hl = new QHBoxLayout(holder);
    hl->addWidget(inside);
    hl->addWidget(suppressed);
    hl->addWidget(link);
    col->addWidget(new CompactChipButtons(holder));
    auto* outside = new CompactChip("Save", {.height = 44, .strong = true});
    col->addWidget(outside);
    EXPECT_TRUE(inside->buttonLook());
    EXPECT_EQ(inside->iconSize(), 16);
    EXPECT_EQ(inside->gap(), 8);
    EXPECT_EQ(inside->paddingLeft(), 18);
    EXPECT_EQ(inside->labelSize(), 13.5);
    EXPECT_FALSE(outside->buttonLook());
    EXPECT_EQ(outside->iconSize(), 15);
    EXPECT_FALSE(suppressed->buttonLook());
    EXPECT_FALSE(link->buttonLook());
    auto* shortChip = new CompactChip("Save", {.height = 40, .strong = true});
    hl->addWidget(shortChip);
    EXPECT_FALSE(shortChip->buttonLook());
}

TEST(CompactChipTest, ColoursOnBothTokenSets) {
    OrvikThemeHost& host = OrvikThemeHost::global();
    for (bool dark : {false, true}) {
        host.setDark(dark);
        const OrvikCompactTokens& t = compact(nullptr);
        CompactChip selected("Open", {.badge = QString("3"),
                                      .fill = QColor(Qt::red),
                                      .foreground = QColor(Qt::green),
                                      .selected = true,
                                      .valueColor = QColor(Qt::blue)});
        EXPECT_EQ(selected.fillColor(), t.fill());
        EXPECT_EQ(selected.foregroundColor(), t.onFill());
        EXPECT_EQ(t.fill(), dark ? QColor(Qt::white) : t.ink);
        EXPECT_EQ(t.onFill(), dark ? t.canvas : t.surface);
        CompactChip plain("Open");
        EXPECT_EQ(plain.fillColor(), t.surface);
        EXPECT_EQ(plain.foregroundColor(), t.ink);
        CompactChip custom("Open", {.fill = QColor(Qt::red), .foreground = QColor(Qt::green)});
        EXPECT_EQ(custom.fillColor(), QColor(Qt::red));
        EXPECT_EQ(custom.foregroundColor(), QColor(Qt::green));
        CompactChip figure("Sales", {.figure = true, .value = QString("1,200")});
        EXPECT_EQ(figure.foregroundColor(), t.inkSoft);
        CompactChip inset("Open", {.inset = true});
        EXPECT_EQ(inset.fillColor(), t.sunken);
    }
    host.setDark(false);
}

TEST(CompactChipTest, LinkInsetFollowsTheSurface) {
    QWidget page;
    auto* onCard = CompactChip::link("More");
    OrvikOnSurface card(true, onCard, &page);
    auto* onPage = CompactChip::link("More", {}, &page);
    auto* forced = CompactChip::link("More", {.inset = false});
    OrvikOnSurface card2(true, forced, &page);
    EXPECT_EQ(onCard->fillColor(), compact(&page).sunken);
    EXPECT_EQ(onPage->fillColor(), compact(&page).surface);
    EXPECT_EQ(forced->fillColor(), compact(&page).surface);
}

TEST(CompactChipTest, TapsAndSemantics) {
    int taps = 0;
    CompactChip tappable("Filter", {.onTap = [&] { ++taps; }});
    tappable.setAttribute(Qt::WA_DontShowOnScreen);
    tappable.show();
    QApplication::processEvents();
    QTest::mouseClick(tappable.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(tappable.pressable()->property("orvikSemanticButton").toBool());

    CompactChip inert("Filter");
    EXPECT_FALSE(inert.pressable()->isInteractive());
    EXPECT_FALSE(inert.pressable()->property("orvikSemanticButton").toBool());

    CompactChip labelled("3", {.semanticLabel = QString("Three open orders")});
    EXPECT_EQ(labelled.pressable()->accessibleName(), "Three open orders");
    EXPECT_FALSE(labelled.pressable()->property("orvikSemanticButton").toBool());
    EXPECT_EQ(labelled.height(), 34);
}

TEST(CompactChipTest, LongLabelShrinksFirst) {
    CompactChip chip("A label far too long for the room it gets", {.count = QString("12")});
    EXPECT_LT(chip.minimumSizeHint().width(), chip.sizeHint().width());
    EXPECT_GT(chip.minimumSizeHint().width(), 0);
}

TEST(ChipRowTest, MinimumWidthOfTheRow) {
    const std::pair<double, double> cases[] = {
        {400, 364}, {36, 0}, {20, 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (auto [available, want] : cases) EXPECT_EQ(ChipRow::rowMinimumWidth(available), want) << available;
    ChipRow row({new CompactChip("One"), new CompactChip("Two")});
    row.setAttribute(Qt::WA_DontShowOnScreen);
    row.resize(400, 34);
    row.show();
    QApplication::processEvents();
    EXPECT_GE(row.row()->width(), 400);  // a few chips fill the line
    auto* first = row.row()->findChildren<CompactChip*>().front();
    EXPECT_EQ(first->x(), 18);
}

TEST(DesignKitGallery, CompactChips) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new ChipRow({new CompactChip("All", {.badge = QString("12"), .selected = true}),
                                    new CompactChip("Open", {.count = QString("4")}),
                                    new CompactChip("Paid", {.dot = QColor(0x22AA55)}),
                                    new CompactChip("Sort", {.trailingIcon = char32_t(0xE06D)})}));
        auto* facts = new QHBoxLayout;
        facts->addWidget(
            new CompactChip("Sales", {.figure = true, .suffix = QString("TSh"), .value = QString("1,250,000")}));
        facts->addWidget(CompactChip::link("See all"));
        facts->addStretch(1);
        col->addLayout(facts);
        auto* buttons = new QWidget;
        auto* bl = new QHBoxLayout(buttons);
        bl->addWidget(
            new CompactChip("New sale", {.height = 44, .icon = char32_t(0xE13D), .onTap = [] {}, .strong = true}));
        bl->addStretch(1);
        col->addWidget(new CompactChipButtons(buttons));
        return w;
    };
    expectDistinctShots(shootFamily("compact-chips", build, 420));
}

}  // namespace
