#include "calm/calm_choice.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

TEST(CalmCardRowTest, PlansColumnsRowsAndWraps) {
    using Mode = OrvikCalmCardRowPlan::Mode;
    struct Case {
        const char* name;
        int n;
        double width;
        bool compact;
        Mode mode;
        double cardWidth;
        int perLine;
    };
    const Case cases[] = {
        {"three fit in one row", 3, 900, false, Mode::row, 860.0 / 3, 3},
        {"too narrow: two per line", 3, 500, false, Mode::wrap, 240, 2},
        {"capped at the largest width", 2, 2000, false, Mode::row, 300, 2},
        {"six always wrap at 0.8 of the largest", 6, 2000, false, Mode::wrap, 240, 6},
        {"six on a medium width", 6, 700, false, Mode::wrap, 240, 2},
        {"one per line at the least", 3, 100, false, Mode::wrap, 100, 1},
        {"compact window: a column", 3, 900, true, Mode::column, 0, 1},
    };
    for (const Case& c : cases) {
        const OrvikCalmCardRowPlan p = orvikCalmCardRowPlan(c.n, c.width, c.compact, 300, 170, 20);
        EXPECT_EQ(p.mode, c.mode) << c.name;
        EXPECT_NEAR(p.cardWidth, c.cardWidth, 1e-9) << c.name;
        EXPECT_EQ(p.perLine, c.perLine) << c.name;
    }
}

TEST(CalmChoiceCardTest, SelectionRingAndCheckFade) {
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikCalmChoiceCard card({.title = "Retail shop", .selected = true, .onTap = [] {}, .compact = false});
    EXPECT_EQ(card.borderColor(), compact(&card).accent);
    EXPECT_EQ(card.borderWidth(), 2);
    EXPECT_EQ(card.checkOpacity(), 1.0);
    EXPECT_NE(card.findChild<QWidget*>("calm.choice.check"), nullptr);
    EXPECT_EQ(card.cornerRadius(), 28);
    card.setSelected(false);
    EXPECT_GT(card.checkOpacity(), 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.checkOpacity() == 0.0; }, 2000));
    EXPECT_EQ(card.findChild<QWidget*>("calm.choice.check"), nullptr);
    EXPECT_EQ(card.borderColor().alpha(), 0);

    OrvikThemeHost::global().setReducedMotion(true);
    card.setSelected(true);
    EXPECT_EQ(card.checkOpacity(), 1.0);
    OrvikThemeHost::global().setReducedMotion(false);
}

TEST(CalmChoiceCardTest, FormsPointsAndOutline) {
    const QStringList points{"Stock by the piece", "Receipts"};
    OrvikCalmChoiceCard tall({.title = "Shop", .points = points, .compact = false});
    EXPECT_TRUE(tall.pointsShown());
    EXPECT_EQ(tall.textAlignment(), Qt::AlignLeft);
    EXPECT_EQ(tall.findChildren<QWidget*>("calm.choice.point").size(), 2);
    OrvikCalmChoiceCard row({.title = "Shop", .points = points, .compact = true});
    EXPECT_FALSE(row.pointsShown());
    EXPECT_TRUE(row.findChildren<QWidget*>("calm.choice.point").isEmpty());
    EXPECT_EQ(row.cornerRadius(), 22);
    OrvikCalmChoiceCard plain({.title = "Shop", .compact = false});
    EXPECT_EQ(plain.textAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(plain.fillColor(), OrvikCalm::tint(&plain));

    OrvikCalmChoiceCard outlined({.title = "Add a business", .outlined = true, .compact = false});
    EXPECT_EQ(outlined.fillColor().alpha(), 0);
    const QColor faint = compact(&outlined).inkFaint;
    EXPECT_EQ(outlined.borderColor().rgb(), faint.rgb());
    EXPECT_NEAR(outlined.borderColor().alphaF(), faint.alphaF() * 0.6, 0.01);
    EXPECT_EQ(outlined.borderWidth(), 1.5);
}

TEST(CalmChoiceCardTest, VisualSizesAndMissingPicture) {
    struct Case {
        OrvikCalmVisual visual;
        bool compact;
        QSizeF size;
    };
    const Case cases[] = {
        {OrvikCalmGlyph{0xE0F5, 64}, false, {88, 88}},
        {OrvikCalmGlyph{0xE0F5, 112}, true, {52, 52}},
        {OrvikCalmSymbol{"TSh"}, false, {72, 72}},
        {OrvikCalmMonogram{"AB"}, false, {88, 88}},
        {OrvikCalmMonogram{"AB"}, true, {52, 52}},
        {OrvikCalmIllustration{"/nonexistent.webp", 120}, false, {120, 120}},
        {OrvikCalmIllustration{"/nonexistent.webp", 120}, true, {64, 64}},
    };
    for (const Case& c : cases) EXPECT_EQ(orvikCalmVisualSize(c.visual, c.compact), c.size);
    OrvikCalmChoiceCard card(
        {.title = "Shop", .visual = OrvikCalmIllustration{"/nonexistent.webp", 120}, .compact = false});
    QWidget* v = card.findChild<QWidget*>("calm.choice.visual");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(120, 120));
    card.resize(300, 300);
    EXPECT_FALSE(card.grab().isNull());
}

TEST(CalmCardRowTest, ArrowKeysMoveTheChoice) {
    int chosen = -1;
    auto* a = new OrvikCalmChoiceCard({.title = "One", .onTap = [&] { chosen = 0; }, .compact = false});
    auto* b = new OrvikCalmChoiceCard({.title = "Two", .onTap = [&] { chosen = 1; }, .compact = false});
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* row = new OrvikCalmCardRow({a, b}, 300, 170, 20);
    column->addWidget(row);
    window.resize(900, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_LT(a->x(), b->x());
    EXPECT_EQ(a->y(), b->y());
    a->pressable()->setFocus();
    QTest::keyClick(a->pressable(), Qt::Key_Right);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(b->pressable()->hasFocus());
    chosen = -1;
    QTest::keyClick(b->pressable(), Qt::Key_Right);
    EXPECT_EQ(chosen, -1) << "leaving the row activates nothing";
}

TEST(DesignKitGallery, CalmChoiceCards) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikCalmCardRow({new OrvikCalmChoiceCard({.title = "Shop",
                                                                         .description = QString("Goods on shelves"),
                                                                         .visual = OrvikCalmGlyph{0xE4EA, 48},
                                                                         .selected = true,
                                                                         .onTap = [] {},
                                                                         .compact = false}),
                                                new OrvikCalmChoiceCard({.title = "Café",
                                                                         .visual = OrvikCalmSymbol{"TSh"},
                                                                         .points = {"Tables", "Kitchen tickets"},
                                                                         .tag = QString("New"),
                                                                         .onTap = [] {},
                                                                         .compact = false}),
                                                new OrvikCalmChoiceCard({.title = "Add another",
                                                                         .visual = OrvikCalmMonogram{"AB"},
                                                                         .onTap = [] {},
                                                                         .outlined = true,
                                                                         .compact = false})},
                                               220, 160, 16));
        column->addWidget(new OrvikCalmChoiceCard({.title = "Amani Traders",
                                                   .description = QString("Dar es Salaam"),
                                                   .visual = OrvikCalmMonogram{"AT"},
                                                   .selected = true,
                                                   .onTap = [] {},
                                                   .compact = true}));
        return w;
    };
    expectDistinctShots(shootFamily("calm-choice", build, 760));
}

}  // namespace
