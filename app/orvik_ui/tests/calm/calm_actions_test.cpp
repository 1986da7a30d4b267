#include "orvik_ui/calm/calm_chip.hpp"
#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

TEST(LinkFlowTest, ArrangesCentredLines) {
    struct Case {
        const char* name;
        std::vector<QSizeF> sizes;
        double maxWidth;
        std::vector<QPointF> offsets;
        std::set<int> shown;
        QSizeF size;
    };
    const QSizeF link(50, 40), dot(6, 20);
    const Case cases[] = {
        {"all fit",
         {link, dot, link, dot, link},
         300,
         {{0, 0}, {50, 10}, {56, 0}, {106, 10}, {112, 0}},
         {0, 1, 2, 3, 4},
         {162, 40}},
        {"third wraps alone, centred",
         {link, dot, link, dot, link},
         120,
         {{0, 0}, {50, 10}, {56, 0}, {0, 0}, {28, 40}},
         {0, 1, 2, 4},
         {106, 80}},
        {"too wide item overhangs both sides", {{200, 40}}, 100, {{-50, 0}}, {0}, {100, 40}},
        {"empty row", {}, 100, {}, {}, {0, 0}},
        {"single link has no separator", {link}, 100, {{0, 0}}, {0}, {50, 40}},
        {"mixed heights centred on the tallest",
         {link, dot, {50, 60}},
         500,
         {{0, 10}, {50, 20}, {56, 0}},
         {0, 1, 2},
         {106, 60}},
    };
    for (const Case& c : cases) {
        const OrvikLinkFlowArrangement a = orvikArrangeLinkFlow(c.sizes, c.maxWidth);
        EXPECT_EQ(a.offsets, c.offsets) << c.name;
        EXPECT_EQ(a.shown, c.shown) << c.name;
        EXPECT_EQ(a.size, c.size) << c.name;
    }
}

TEST(CalmLinkTest, TapDisabledAndDanger) {
    int taps = 0;
    OrvikCalmLink link("Forgot PIN?", {.onTap = [&] { ++taps; }});
    link.resize(link.sizeHint());
    EXPECT_GE(link.sizeHint().height(), 40);
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(link.color(), compact(&link).inkSoft);
    EXPECT_EQ(link.graphicsEffect(), nullptr);

    OrvikCalmLink off("Later");
    off.resize(off.sizeHint());
    QTest::mouseClick(&off, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(off.graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.5);
    EXPECT_FALSE(off.property("orvikSemanticEnabled").toBool());

    OrvikCalmLink danger("Delete", {.onTap = [] {}, .danger = true});
    EXPECT_EQ(danger.color(), QColor::fromRgba(OrvikCalmLink::kDangerRed));
    // A long label wraps within a narrow width.
    OrvikCalmLink longer("This label is far too long to stay on one short line", {.onTap = [] {}});
    EXPECT_GT(longer.heightForWidth(120), longer.heightForWidth(2000));
}

TEST(CalmLinkRowTest, WrapsAndHidesTheBreakingDot) {
    auto* a = new OrvikCalmLink("Sign in");
    auto* b = new OrvikCalmLink("Create account");
    auto* c = new OrvikCalmLink("Help");
    OrvikCalmLinkRow row({a, b, c});
    row.setAttribute(Qt::WA_DontShowOnScreen);
    row.show();
    ASSERT_EQ(row.flowChildren().size(), 5u);
    const int oneLine = row.sizeHint().width();
    EXPECT_EQ(row.maxIntrinsicWidth(), oneLine);
    EXPECT_EQ(row.minIntrinsicWidth(),
              std::max({a->minimumSizeHint().width(), b->minimumSizeHint().width(), c->minimumSizeHint().width()}));
    row.resize(oneLine, row.heightForWidth(oneLine));
    EXPECT_EQ(row.shown().size(), 5u);
    const int twoFit =
        a->sizeHint().width() + row.flowChildren()[1]->sizeHint().width() + 2 + b->sizeHint().width() + 4;
    row.resize(twoFit, row.heightForWidth(twoFit));
    EXPECT_EQ(row.shown(), (std::set<int>{0, 1, 2, 4}));
    EXPECT_TRUE(row.flowChildren()[3]->isHidden());
    EXPECT_GT(c->y(), a->y());
    EXPECT_EQ(row.heightForWidth(twoFit), 2 * row.heightForWidth(oneLine));

    OrvikCalmLinkRow empty({});
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

TEST(CalmChipTest, SelectionDisabledAndTap) {
    int taps = 0;
    OrvikCalmChip chip("Cash", {.onTap = [&] { ++taps; }, .selected = true});
    EXPECT_EQ(chip.height(), 40);
    EXPECT_EQ(chip.borderColor(), compact(&chip).accent);
    chip.resize(chip.sizeHint());
    QTest::mouseClick(chip.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(chip.property("orvikSemanticSelected").toBool());

    OrvikCalmChip off("Card", {.height = 52});
    EXPECT_EQ(off.height(), 52);
    EXPECT_EQ(off.borderColor().alpha(), 0);
    EXPECT_DOUBLE_EQ(off.drawnOpacity(), 0.5);
    EXPECT_FALSE(off.pressable()->isInteractive());
}

TEST(DesignKitGallery, CalmActions) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikCalmLinkRow({new OrvikCalmLink("Sign in", {.onTap = [] {}}),
                                                new OrvikCalmLink("Create account", {.onTap = [] {}, .icon = 0xE13D}),
                                                new OrvikCalmLink("Help", {.onTap = [] {}, .quiet = true}),
                                                new OrvikCalmLink("Reset", {.onTap = [] {}, .danger = true})}));
        auto* chips = new QHBoxLayout;
        chips->addWidget(new OrvikCalmChip("Cash", {.onTap = [] {}, .selected = true}));
        chips->addWidget(new OrvikCalmChip("M-Pesa", {.onTap = [] {}, .icon = 0xE15B}));
        chips->addWidget(new OrvikCalmChip("Card"));
        column->addLayout(chips);
        return w;
    };
    expectDistinctShots(shootFamily("calm-actions", build, 320));
}

}  // namespace
