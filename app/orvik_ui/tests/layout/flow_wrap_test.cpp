#include "backoffice/summary_lines.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::compact;
using namespace orvik_ui::layout;

namespace {

TEST(WrapPlaceTest, RunsBreakWhereTheNextItemDoesNotFit) {
    using A = OrvikWrapAlign;
    const std::vector<QSize> three{{100, 30}, {100, 30}, {100, 30}};
    struct Case {
        const char* name;
        std::vector<QSize> sizes;
        int width;
        OrvikWrapOptions options;
        std::vector<QRect> rects;
        int height, runs;
    };
    const Case cases[] = {
        {"all on one line", three, 400, {.spacing = 8}, {{0, 0, 100, 30}, {108, 0, 100, 30}, {216, 0, 100, 30}}, 30, 1},
        {"exactly fits", three, 316, {.spacing = 8}, {{0, 0, 100, 30}, {108, 0, 100, 30}, {216, 0, 100, 30}}, 30, 1},
        {"one short",
         three,
         315,
         {.spacing = 8, .runSpacing = 4},
         {{0, 0, 100, 30}, {108, 0, 100, 30}, {0, 34, 100, 30}},
         64,
         2},
        {"centred runs",
         three,
         220,
         {.spacing = 8, .runSpacing = 8, .alignment = A::center},
         {{6, 0, 100, 30}, {114, 0, 100, 30}, {60, 38, 100, 30}},
         68,
         2},
        {"end-aligned runs",
         three,
         220,
         {.spacing = 8, .alignment = A::end},
         {{12, 0, 100, 30}, {120, 0, 100, 30}, {120, 30, 100, 30}},
         60,
         2},
        {"cross centre",
         {{40, 20}, {40, 10}},
         100,
         {.spacing = 6, .crossAlignment = A::center},
         {{0, 0, 40, 20}, {46, 5, 40, 10}},
         20,
         1},
        {"cross end",
         {{40, 20}, {40, 10}},
         100,
         {.spacing = 6, .crossAlignment = A::end},
         {{0, 0, 40, 20}, {46, 10, 40, 10}},
         20,
         1},
        {"too wide item is cut and alone",
         {{50, 10}, {300, 10}, {50, 10}},
         120,
         {.spacing = 5},
         {{0, 0, 50, 10}, {0, 10, 120, 10}, {0, 20, 50, 10}},
         30,
         3},
        {"nothing", {}, 200, {.spacing = 8, .runSpacing = 8}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const OrvikWrapPlacement got = orvikWrapPlace(c.sizes, c.width, c.options);
        EXPECT_EQ(got.rects, c.rects) << c.name;
        EXPECT_EQ(got.height, c.height) << c.name;
        EXPECT_EQ(got.runs, c.runs) << c.name;
    }
}

std::vector<QWidget*> chips(const std::vector<const char*>& labels) {
    std::vector<QWidget*> out;
    for (const char* l : labels) out.push_back(new CompactChip(l));
    return out;
}

int chipsWidth(const std::vector<QWidget*>& items, int gap) {
    int w = 0;
    for (QWidget* c : items) w += c->sizeHint().width();
    return w + gap * (static_cast<int>(items.size()) - 1);
}

TEST(WrapTest, PlacesItsChildrenAndReportsItsHeight) {
    const std::vector<QWidget*> items = chips({"Overdue", "Paid by card", "Two items", "Delivered"});
    const int oneLine = chipsWidth(items, 8);
    OrvikWrap wrap(items, {.spacing = 8, .runSpacing = 8});
    EXPECT_EQ(wrap.sizeHint().width(), oneLine);
    EXPECT_EQ(wrap.runCount(oneLine), 1);
    EXPECT_EQ(wrap.heightForWidth(oneLine), 34);
    EXPECT_EQ(wrap.runCount(oneLine - 1), 2);
    EXPECT_EQ(wrap.heightForWidth(oneLine - 1), 34 + 8 + 34);
    showWidgetAt(&wrap, 150, wrap.heightForWidth(150));
    EXPECT_GE(wrap.runCount(150), 3);
    EXPECT_EQ(wrap.height(), wrap.heightForWidth(150));
    for (QWidget* c : items) {
        EXPECT_EQ(c->parentWidget(), &wrap);
        EXPECT_LE(c->geometry().right(), 149);
    }
    EXPECT_EQ(items[1]->y(), 34 + 8) << "the second chip starts the second line";
}

TEST(SummaryChipsTest, PanelChipsWrapWhenNarrowAndStayOnOneLineWhenWide) {
    const std::vector<QWidget*> items = chips({"Overdue", "Paid by card", "Two items", "Delivered", "Cash"});
    const int oneLine = chipsWidth(items, 8);
    OrvikSummaryPanel panel({.caption = QString("Owes now"),
                             .figure = QString("TSh 40,000"),
                             .chips = items,
                             .lines = {{.label = "Paid", .value = "TSh 50,000"}}});
    auto* wrap = panel.findChild<OrvikWrap*>("summary.chips");
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(wrap->options().spacing, 8);
    EXPECT_EQ(wrap->options().runSpacing, 8);

    showWidgetAt(&panel, oneLine + 40, 400);
    EXPECT_EQ(wrap->runCount(wrap->width()), 1);
    for (QWidget* c : items) EXPECT_EQ(c->y(), items[0]->y()) << "one line at a wide width";
    EXPECT_EQ(items[1]->x(), items[0]->geometry().right() + 1 + 8);

    panel.resize(200, 400);
    QApplication::processEvents();
    EXPECT_GT(wrap->runCount(wrap->width()), 1);
    EXPECT_GT(items.back()->y(), items[0]->y()) << "the last chip wraps onto a further line";
    EXPECT_GE(wrap->height(), 34 + 8 + 34) << "the panel makes room for every line";
    for (QWidget* c : items) EXPECT_LE(c->geometry().right(), wrap->width() - 1);
}

TEST(SummaryChipsTest, LineChipsWrapAfterTheLabel) {
    std::vector<QWidget*> lineChips = chips({"Overdue", "Partly paid", "Disputed"});
    OrvikSummaryLines lines({.lines = {{.label = "Invoice 1042", .value = "TSh 9,000", .chips = lineChips}}});
    auto* wrap = lines.findChild<OrvikWrap*>("summary.labelChips");
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(wrap->options().spacing, 6);
    EXPECT_EQ(wrap->options().runSpacing, 4);
    EXPECT_EQ(wrap->options().crossAlignment, OrvikWrapAlign::center);
    ASSERT_EQ(wrap->items().size(), 4u);
    EXPECT_EQ(wrap->items()[0]->objectName(), "summary.label");

    showWidgetAt(&lines, 900, 200);
    EXPECT_EQ(wrap->runCount(wrap->width()), 1);
    EXPECT_EQ(lineChips.back()->y(), lineChips.front()->y());

    lines.resize(260, lines.heightForWidth(260) > 0 ? lines.heightForWidth(260) : 200);
    QApplication::processEvents();
    EXPECT_GT(wrap->runCount(wrap->width()), 1);
    EXPECT_GT(lineChips.back()->y(), lineChips.front()->y());
    EXPECT_GE(lines.lineRows()[0]->height(), wrap->heightForWidth(wrap->width()));
}

TEST(DesignKitGallery, SummaryChipsWrap) {
    auto build = [] {
        return new OrvikSummaryPanel(
            {.caption = QString("Owes now"),
             .figure = QString("TSh 40,000"),
             .chips = chips({"Overdue", "Paid by card", "Two items", "Delivered", "Cash"}),
             .lines = {{.label = "Invoice 1042", .value = "TSh 9,000", .chips = chips({"Partly paid", "Disputed"})}}});
    };
    expectDistinctShots(shootFamily("summary-chips-wrap", build, 280));
}

}  // namespace
