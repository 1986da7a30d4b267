#include "backoffice/card_grid.hpp"
#include "backoffice/progress_bar.hpp"
#include "backoffice/range_toggle.hpp"
#include "backoffice/stat_progress.hpp"
#include "backoffice/stat_row.hpp"
#include "backoffice/stat_strip.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::charts;
using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

void showAt(QWidget* w, int width, int height = 0) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(width, height > 0 ? height : std::max(1, w->sizeHint().height()));
    w->show();
    QApplication::processEvents();
}

TEST(StatStripTest, ChipColoursByToneAndState) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    struct Case {
        const char* name;
        OrvikStat stat;
        std::optional<QColor> valueColor, fill, dot;
    };
    const Case cases[] = {
        {"plain", {.label = "Orders", .value = "12"}, std::nullopt, std::nullopt, std::nullopt},
        {"good shows an accent dot, default figure",
         {.label = "Paid", .value = "4", .tone = OrvikTone::good},
         std::nullopt,
         std::nullopt,
         t.accent},
        {"bad", {.label = "Late", .value = "2", .tone = OrvikTone::bad}, t.bad, std::nullopt, t.bad},
        {"pending bad is amber",
         {.label = "To receive", .value = "3", .tone = OrvikTone::bad, .pending = true},
         t.waitInk(),
         std::nullopt,
         t.wait},
        {"accented", {.label = "Expiring", .value = "5", .accented = true}, t.accentInk, t.accentTint, std::nullopt},
    };
    for (const Case& c : cases) {
        const CompactChipOptions o = orvikStatChipOptions(c.stat, t);
        EXPECT_EQ(o.valueColor, c.valueColor) << c.name;
        EXPECT_EQ(o.fill, c.fill) << c.name;
        EXPECT_EQ(orvikStatDotColor(c.stat, t), c.dot) << c.name;
        EXPECT_EQ(o.height, 44) << c.name;
        EXPECT_TRUE(o.figure) << c.name;
        EXPECT_FALSE(o.selected || o.inset || o.strong) << c.name;
        EXPECT_EQ(o.value, c.stat.value) << c.name;
    }
}

TEST(StatStripTest, WrapsEightApart) {
    std::vector<OrvikStat> stats;
    for (int i = 0; i < 6; ++i) stats.push_back({.label = QString("Stat %1").arg(i), .value = "1,234"});
    stats[1].tone = OrvikTone::good;
    OrvikStatStrip strip(stats);
    ASSERT_EQ(strip.chips().size(), 6u);
    ASSERT_NE(strip.chips()[1]->options().leading, nullptr);
    // The dot takes its room in the chip (7 across after a margin of 12).
    EXPECT_EQ(strip.chips()[1]->options().leading->sizeHint(), QSize(19, 7));
    EXPECT_EQ(strip.chips()[0]->options().leading, nullptr);
    const int one = strip.chips()[0]->sizeHint().height();
    EXPECT_EQ(strip.heightForWidth(100000), one);
    const int narrow = strip.chips()[0]->sizeHint().width() + 10;
    EXPECT_EQ(strip.heightForWidth(narrow), 6 * one + 5 * 8);
    showAt(&strip, 100000);
    EXPECT_EQ(strip.chips()[1]->x(), strip.chips()[0]->width() + 8);
    EXPECT_EQ(OrvikStatStrip(std::vector<OrvikStat>{}).heightForWidth(300), 0);
}

TEST(StatRowTest, ColumnCount) {
    struct Case {
        int n;
        double width;
        bool compactScreen;
        std::optional<int> columns;
        int want;
    };
    const Case cases[] = {
        {4, 1080, false, {}, 4}, {4, 1079, false, {}, 3}, {4, 560, false, {}, 3}, {4, 559, false, {}, 2},
        {8, 1200, false, {}, 6}, {1, 1200, false, {}, 1}, {1, 300, true, {}, 1},  {0, 1200, false, {}, 1},
        {4, 2000, false, 4, 4},  {6, 700, false, 4, 4},   {4, 500, true, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orvikStatRowColumns(c.n, c.width, c.compactScreen, c.columns), c.want)
            << c.n << " at " << c.width << (c.compactScreen ? " compact" : "");
    }
}

std::vector<OrvikStatSpec> specs(int n) {
    std::vector<OrvikStatSpec> out;
    for (int i = 0; i < n; ++i)
        out.push_back({.label = QString("Stat %1").arg(i), .value = "1,000", .caption = "Today"});
    return out;
}

TEST(StatRowTest, CardsFollowTheWidth) {
    OrvikStatRow wide(specs(4), 120.0, 4);
    showAt(&wide, 1200, 200);
    EXPECT_EQ(wide.grid()->columns(), 4);
    EXPECT_TRUE(wide.largeCards());
    EXPECT_EQ(wide.cards().size(), 4u);

    // A compact window ignores the requested columns and never draws large cards.
    OrvikStatRow narrow(specs(4), 120.0, 4);
    showAt(&narrow, 500, 300);
    EXPECT_EQ(narrow.grid()->columns(), 2);
    EXPECT_FALSE(narrow.largeCards());

    OrvikStatRow automatic(specs(4));
    showAt(&automatic, 700, 300);
    EXPECT_EQ(automatic.grid()->columns(), 3);
    automatic.resize(1100, 300);
    QApplication::processEvents();
    EXPECT_EQ(automatic.grid()->columns(), 4);
    EXPECT_TRUE(automatic.largeCards());

    OrvikStatRow empty(std::vector<OrvikStatSpec>{});
    showAt(&empty, 800, 50);
    EXPECT_EQ(empty.grid()->columns(), 1);
    EXPECT_TRUE(empty.cards().empty());
}

TEST(StatProgressTest, ClampsAndTurnsBadWhenOver) {
    OrvikStatProgress over(1.3, "Shift", "9 h of 8 h", true);
    EXPECT_DOUBLE_EQ(over.bar()->shownValue(), 1.0);
    EXPECT_EQ(over.bar()->fillColor(), compact(&over).bad);
    EXPECT_EQ(over.detailText()->style().color, compact(&over).bad);

    OrvikStatProgress fine(0.4, "Shift", "3 h of 8 h");
    EXPECT_DOUBLE_EQ(fine.bar()->shownValue(), 0.4);
    EXPECT_EQ(fine.bar()->fillColor(), compact(&fine).accent);
    EXPECT_EQ(fine.detailText()->style().color, compact(&fine).inkFaint);
    EXPECT_DOUBLE_EQ(OrvikStatProgress(-2, "", "").bar()->shownValue(), 0.0);
}

TEST(RangeToggleTest, SelectsAndReports) {
    QStringList got;
    OrvikRangeToggle toggle({"Today", "Week", "Month"}, "Week", [&](const QString& o) { got << o; });
    showAt(&toggle, 400);
    ASSERT_EQ(toggle.segments().size(), 3u);
    EXPECT_TRUE(toggle.segments()[1]->isSelected());
    EXPECT_FALSE(toggle.segments()[1]->isTappable());
    EXPECT_EQ(toggle.segments()[1]->fillColor(), compact(&toggle).fill());
    QTest::mouseClick(toggle.segments()[1], Qt::LeftButton);
    QTest::mouseClick(toggle.segments()[2], Qt::LeftButton);
    EXPECT_EQ(got, QStringList{"Month"});
    EXPECT_EQ(toggle.track()->height(), 44);
    EXPECT_EQ(toggle.segments()[0]->height(), 36);
    EXPECT_GE(toggle.segments()[0]->width(), 50);
    EXPECT_TRUE(toggle.segments()[1]->property("orvikSemanticSelected").toBool());

    OrvikRangeToggle none({"Today", "Week"}, "Year", [&](const QString& o) { got << o; }, {.dense = true});
    for (OrvikRangeSegment* s : none.segments()) {
        EXPECT_FALSE(s->isSelected());
        EXPECT_TRUE(s->isTappable());
    }
    showAt(&none, 300);
    EXPECT_EQ(none.track()->height(), 40);
    EXPECT_EQ(none.segments()[0]->height(), 34);
}

TEST(RangeToggleTest, HoverFillsUnselectedSegments) {
    for (bool reduced : {true, false}) {
        auto* toggle = new OrvikRangeToggle({"Today", "Week"}, "Today", nullptr);
        OrvikMotionScope scope(reduced, toggle);
        showAt(&scope, 300);
        OrvikRangeSegment* idle = toggle->segments()[1];
        EXPECT_EQ(idle->fillColor().alpha(), 0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(idle, &enter);
        if (!reduced) {
            // The fill fades in over 120 ms.
            EXPECT_LT(idle->fillColor().alpha(), compact(idle).sunken.alpha());
            EXPECT_TRUE(QTest::qWaitFor([&] { return idle->fillColor() == compact(idle).sunken; }, 2000));
        }
        EXPECT_EQ(idle->fillColor(), compact(idle).sunken) << reduced;
        // The selected segment keeps its own fill.
        QApplication::sendEvent(toggle->segments()[0], &enter);
        EXPECT_EQ(toggle->segments()[0]->fillColor(), compact(idle).fill());
    }
}

TEST(RangeToggleTest, SelectingInPlaceMovesFillCursorFocusAndTaps) {
    struct Case {
        bool dark;
        bool reduced;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        OrvikThemeHost::global().setDark(c.dark);
        QStringList got;
        auto* toggle = new OrvikRangeToggle({"Today", "Week", "Month"}, "Today", [&](const QString& o) { got << o; });
        OrvikMotionScope scope(c.reduced, toggle);
        showAt(&scope, 400);
        const OrvikCompactTokens& t = compact(toggle);
        OrvikRangeSegment* today = toggle->segments()[0];
        OrvikRangeSegment* month = toggle->segments()[2];
        EXPECT_EQ(today->focusPolicy(), Qt::NoFocus) << "the current option takes no focus";
        EXPECT_EQ(month->focusPolicy(), Qt::StrongFocus);

        toggle->setSelected("Month");
        EXPECT_TRUE(month->isSelected());
        EXPECT_FALSE(today->isSelected());
        EXPECT_FALSE(month->isTappable());
        EXPECT_TRUE(today->isTappable());
        EXPECT_EQ(month->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(today->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(month->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(today->focusPolicy(), Qt::StrongFocus);
        EXPECT_TRUE(month->property("orvikSemanticSelected").toBool());
        if (!c.reduced) {
            EXPECT_NE(month->fillColor(), t.fill()) << "the fill moves over 120 ms";
            EXPECT_TRUE(QTest::qWaitFor([&] { return month->fillColor() == t.fill(); }, 2000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return today->fillColor().alpha() == 0; }, 2000));
        }
        // An inverted pill: white with canvas text on dark, strong ink with surface text on light.
        EXPECT_EQ(month->fillColor(), c.dark ? QColor(Qt::white) : t.ink) << c.dark;
        EXPECT_EQ(month->labelColor(), c.dark ? t.canvas : t.surface) << c.dark;
        EXPECT_EQ(today->fillColor().alpha(), 0);
        EXPECT_EQ(today->labelColor(), t.inkSoft);

        // The keyboard chooses an option as a tap does; the current one does nothing.
        today->setFocus();
        QTest::keyClick(today, Qt::Key_Space);
        QTest::keyClick(month, Qt::Key_Space);
        QTest::mouseClick(month, Qt::LeftButton);
        EXPECT_EQ(got, QStringList{"Today"});
        OrvikThemeHost::global().setDark(false);
    }
}

TEST(RangeToggleTest, HeightAndExpand) {
    OrvikRangeToggle small({"A", "B"}, "A", nullptr, {.height = 36});
    showAt(&small, 200);
    EXPECT_EQ(small.height(), 44);
    EXPECT_EQ(small.track()->y(), 0);

    OrvikRangeToggle tall({"A", "B"}, "A", nullptr, {.height = 56});
    showAt(&tall, 200);
    EXPECT_EQ(tall.height(), 56);
    EXPECT_EQ(tall.track()->y(), 6);

    OrvikRangeToggle wide({"Day", "Week", "Month"}, "Day", nullptr, {.expand = true});
    showAt(&wide, 600);
    EXPECT_EQ(wide.track()->width(), 600);
    const auto& s = wide.segments();
    EXPECT_LE(std::abs(s[0]->width() - s[2]->width()), 1);
    EXPECT_EQ(s[1]->x(), s[0]->x() + s[0]->width());
}

TEST(DesignKitGallery, StatViews) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(
            new OrvikStatStrip({{.label = "Orders", .value = "128"},
                                {.label = "To receive", .value = "3", .pending = true},
                                {.label = "Late", .value = "2", .tone = OrvikTone::bad},
                                {.label = "Expiring", .value = "5", .accented = true, .suffix = "items"}}));
        column->addWidget(new OrvikStatRow(specs(3), 120.0));
        column->addWidget(new OrvikStatProgress(0.65, "Shift", "5 h of 8 h"));
        column->addWidget(new OrvikStatProgress(1.2, "Budget", "120%", true));
        column->addWidget(new OrvikRangeToggle({"Today", "Week", "Month"}, "Week", nullptr));
        column->addWidget(
            new OrvikRangeToggle({"Today", "Week", "Month"}, "Today", nullptr, {.expand = true, .dense = true}));
        return w;
    };
    expectDistinctShots(shootFamily("stat-views", build, 640));
}

}  // namespace
