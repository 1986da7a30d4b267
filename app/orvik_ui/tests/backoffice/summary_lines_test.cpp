#include "backoffice/summary_lines.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::charts;
using namespace orvik_ui::compact;
using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

TEST(SummaryLinesTest, LineColoursFollowPrecedence) {
    QWidget probe;
    const OrvikCompactTokens& t = compact(&probe);
    struct Case {
        OrvikSummaryLine line;
        QColor label, value;
    };
    const Case cases[] = {
        {{.label = "a", .muted = true, .tone = OrvikTone::bad, .waiting = true}, t.inkFaint, t.inkFaint},
        {{.label = "a", .tone = OrvikTone::good, .waiting = true}, t.waitInk(), t.waitInk()},
        {{.label = "a", .tone = OrvikTone::good}, t.accentInk, t.accentInk},
        {{.label = "a", .tone = OrvikTone::bad}, t.inkSoft, t.bad},
        {{.label = "a"}, t.inkSoft, t.ink},
        {{.label = "a", .total = true}, t.ink, t.ink},
    };
    for (const Case& c : cases) {
        const SummaryLineColors got = summaryLineColors(c.line, t);
        EXPECT_EQ(got.label, c.label) << c.line.muted << c.line.waiting << int(c.line.tone);
        EXPECT_EQ(got.value, c.value) << c.line.muted << c.line.waiting << int(c.line.tone);
    }
}

TEST(SummaryLinesTest, HeadingAndProgressRules) {
    OrvikSummaryLines noTitle({.lines = {{.label = "Subtotal", .value = "1,200"}}, .note = QString("3 items")});
    EXPECT_EQ(noTitle.findChild<QWidget*>("summary.title"), nullptr);
    EXPECT_EQ(noTitle.findChild<QWidget*>("summary.note"), nullptr) << "a note needs a title";
    EXPECT_FALSE(noTitle.progressFraction().has_value());

    OrvikSummaryLines titled({.lines = {}, .title = QString("Stock"), .note = QString("3 items")});
    auto* title = titled.findChild<KitText*>("summary.title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(titled.findChild<QWidget*>("summary.note"), nullptr);

    for (auto [given, clamped] : {std::pair{1.4, 1.0}, std::pair{-0.2, 0.0}, std::pair{0.25, 0.25}}) {
        OrvikSummaryLines bar({.progress = given});
        EXPECT_DOUBLE_EQ(*bar.progressFraction(), clamped) << given;
        EXPECT_NE(bar.findChild<QWidget*>("summary.progress"), nullptr);
    }
}

TEST(SummaryLinesTest, FiguresFitUnlessDivided) {
    const OrvikSummaryLine total{.label = "Total", .value = "TSh 1,250,000", .total = true};
    OrvikSummaryLines plain({.lines = {{.label = "Note", .value = "Paid by card"}, total}});
    ASSERT_EQ(plain.valueViews().size(), 2u);
    EXPECT_EQ(dynamic_cast<OrvikFitText*>(plain.valueViews()[0]), nullptr);
    EXPECT_NE(dynamic_cast<OrvikFitText*>(plain.valueViews()[1]), nullptr);
    EXPECT_EQ(plain.lineRows()[1]->minimumHeight(), 46);
    EXPECT_EQ(plain.lineRows()[0]->minimumHeight(), 32);

    OrvikSummaryLines divided({.lines = {total}, .divided = true});
    EXPECT_EQ(dynamic_cast<OrvikFitText*>(divided.valueViews()[0]), nullptr) << "divided blocks wrap instead";
    EXPECT_NE(dynamic_cast<KitText*>(divided.valueViews()[0]), nullptr);

    auto* custom = new QLabel("custom");
    OrvikSummaryLines widget({.lines = {{.label = "Cost", .value = "x", .valueWidget = custom}}});
    EXPECT_EQ(widget.valueViews()[0], custom);
    EXPECT_LE(custom->maximumWidth(), 240);
}

TEST(SummaryLinesTest, FillAndScope) {
    auto* inner = new QLabel("footer");
    OrvikSummaryLines raised({.footer = {inner}});
    EXPECT_EQ(raised.fillColor(), compact(&raised).surface);
    EXPECT_TRUE(OrvikOnSurface::of(inner));
    auto* inner2 = new QLabel("footer");
    OrvikSummaryLines recessed({.recessed = true, .footer = {inner2}});
    EXPECT_EQ(recessed.fillColor(), compact(&recessed).sunken);
    EXPECT_FALSE(OrvikOnSurface::of(inner2));
    OrvikSummaryLines bare({.bare = true});
    EXPECT_EQ(bare.fillColor().alpha(), 0);
    EXPECT_EQ(bare.layout()->contentsMargins(), QMargins());
    OrvikSummaryLines divided({.divided = true});
    EXPECT_EQ(divided.layout()->contentsMargins(), QMargins(16, 4, 16, 4));
}

TEST(SummaryPanelTest, StartsWithFirstChildWhenEmpty) {
    auto* first = new QLabel("first");
    OrvikSummaryPanel panel({.children = {first, new QLabel("second")}});
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.resize(300, 200);
    panel.show();
    QApplication::processEvents();
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(panel.findChild<QWidget*>("orvik.summary.headline"), nullptr);

    OrvikSummaryPanel full({.caption = QString("Owes now"),
                            .figure = QString("TSh 40,000"),
                            .figureNote = QString("of 90,000"),
                            .lines = {{.label = "Paid", .value = "50,000"}},
                            .children = {new QLabel("after")}});
    EXPECT_NE(full.findChild<QWidget*>("orvik.summary.headline"), nullptr);
    EXPECT_NE(full.findChild<QWidget*>("summary.figureNote"), nullptr);
    EXPECT_NE(full.findChild<OrvikSummaryLines*>("summary.lines"), nullptr);
}

TEST(DesignKitGallery, SummaryLines) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikSummaryLines({.lines = {{.label = "Subtotal", .value = "TSh 12,000"},
                                                           {.label = "Tax", .value = "TSh 2,160", .muted = true},
                                                           {.label = "Waiting", .value = "TSh 500", .waiting = true},
                                                           {.label = "Total", .value = "TSh 14,160", .total = true}},
                                                 .title = QString("Sale"),
                                                 .note = QString("3 items"),
                                                 .progress = 0.6}));
        column->addWidget(new OrvikSummaryPanel(
            {.caption = QString("Owes now"),
             .figure = QString("TSh 40,000"),
             .chips = {new CompactChip("Overdue")},
             .lines = {{.label = "Room left after this", .value = "TSh 10,000", .tone = OrvikTone::good}}}));
        return w;
    };
    expectDistinctShots(shootFamily("summary-lines", build, 380));
}

}  // namespace
