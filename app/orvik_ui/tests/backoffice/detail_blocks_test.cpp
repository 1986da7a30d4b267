#include "backoffice/cell_lines.hpp"
#include "backoffice/change_block.hpp"
#include "orvik_ui/backoffice/detail_field.hpp"
#include "orvik_ui/backoffice/detail_section.hpp"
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
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

TEST(ChangeBlockTest, RowsToneAndEllipsis) {
    OrvikChangeBlock block(
        "Stock change", "3 items",
        {{"Maize flour 2 kg with a very long name that cannot possibly fit", "12", "15", "+3", OrvikTone::good},
         {"Sugar", "8", "5", "−3", OrvikTone::bad},
         {"Salt", "4", "4", "0", OrvikTone::plain}});
    showWidgetAt(&block, 260);
    ASSERT_EQ(block.rowCount(), 3);
    EXPECT_EQ(block.findChild<KitText*>("change.title")->text(), "STOCK CHANGE");
    const OrvikCompactTokens& t = compact(&block);
    EXPECT_EQ(block.rowText(0, "change.delta")->style().color, t.accentInk);
    EXPECT_EQ(block.rowText(1, "change.delta")->style().color, t.bad);
    EXPECT_EQ(block.rowText(2, "change.delta")->style().color, t.inkSoft);
    EXPECT_TRUE(block.rowText(0, "change.after")->style().tabular);
    // The long label gives way; the figures keep their full width.
    KitText* label = block.rowText(0, "change.label");
    EXPECT_LT(label->width(), label->sizeHint().width());
    for (const char* part : {"change.before", "change.after", "change.delta"}) {
        KitText* k = block.rowText(0, part);
        EXPECT_GE(k->width(), k->sizeHint().width()) << part;
    }
    EXPECT_GE(block.rowText(0, "change.delta")->width(), 38);
    EXPECT_GE(block.rowText(0, "change.after")->width(), 26);
    EXPECT_EQ(block.rowText(3, "change.label"), nullptr);
    // The card's content reads as on a surface.
    EXPECT_TRUE(OrvikOnSurface::of(block.findChild<KitText*>("change.title")));
}

TEST(ChangeBlockTest, NoRowsShowsHeaderAndFooter) {
    auto* footer = new QLabel("Footer");
    OrvikChangeBlock block("Returns", "none", {}, {footer});
    showWidgetAt(&block, 300);
    EXPECT_EQ(block.rowCount(), 0);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GT(footer->y(), block.findChild<KitText*>("change.title")->y());
}

TEST(CellLinesTest, SecondLineAndBadge) {
    struct Case {
        const char* name;
        std::optional<QString> second;
        bool badge;
        bool showsSecond;
        bool showsBadge;
    };
    const Case cases[] = {
        {"main only", std::nullopt, false, false, false},
        {"empty second hides the badge too", QString(), true, false, false},
        {"second without badge", QStringLiteral("SKU 1001"), false, true, false},
        {"second with badge", QStringLiteral("SKU 1001"), true, true, true},
    };
    for (const Case& c : cases) {
        std::optional<OrvikCellBadge> badge;
        if (c.badge) badge = OrvikCellBadge{0xE14E, QStringLiteral("syncing")};
        OrvikCellLines cell(new QLabel("Main"), c.second, badge);
        EXPECT_EQ(cell.secondLine() != nullptr, c.showsSecond) << c.name;
        EXPECT_EQ(cell.showsBadge(), c.showsBadge) << c.name;
        EXPECT_EQ(cell.findChild<KitText*>("cell.badge.label") != nullptr, c.showsBadge) << c.name;
    }
}

TEST(DetailSectionTest, RulesBetweenChildrenOnly) {
    struct Case {
        int children;
        bool dividers;
        int rules;
    };
    for (const Case& c : {Case{1, true, 0}, Case{3, true, 2}, Case{3, false, 0}, Case{0, true, 0}}) {
        std::vector<QWidget*> kids;
        for (int i = 0; i < c.children; ++i) kids.push_back(new OrvikDetailField("Field", "1"));
        OrvikDetailSection section("Details", kids, c.dividers, QStringLiteral("Updated today"));
        EXPECT_EQ(section.ruleCount(), c.rules) << c.children << c.dividers;
        EXPECT_EQ(section.findChildren<QWidget*>("detail.rule").size(), static_cast<qsizetype>(c.rules));
    }
}

TEST(DetailFieldTest, ValueDashToneAndView) {
    OrvikDetailField empty("Barcode", "");
    ASSERT_NE(empty.valueText(), nullptr);
    EXPECT_EQ(empty.valueText()->text(), QString(QChar(0x2013)));
    EXPECT_EQ(empty.valueText()->style().color, compact(&empty).ink);

    OrvikDetailField bad("Margin", "-4%", {.tone = OrvikTone::bad, .strong = true});
    EXPECT_EQ(bad.valueText()->style().color, compact(&bad).bad);
    EXPECT_EQ(bad.valueText()->style().weight, 600);
    EXPECT_EQ(bad.valueText()->style().size, orvikType(&bad).px(14.5).size);
    EXPECT_TRUE(bad.valueText()->style().tabular);
    OrvikDetailField good("Margin", "12%", {.tone = OrvikTone::good});
    EXPECT_EQ(good.valueText()->style().color, compact(&good).accentInk);
    EXPECT_EQ(good.valueText()->style().weight, 500);

    auto* view = new QLabel("custom");
    OrvikDetailField withView("Status", "ignored", {.valueView = view, .tone = OrvikTone::bad});
    EXPECT_EQ(withView.valueText(), nullptr);
    EXPECT_EQ(view->parentWidget(), &withView);
    showWidgetAt(&withView, 300);
    EXPECT_GE(withView.height(), 34);
}

TEST(DesignKitGallery, DetailBlocks) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikChangeBlock(
            "Stock change", "2 items",
            {{"Maize flour 2 kg", "12", "15", "+3", OrvikTone::good}, {"Sugar 1 kg", "8", "5", "−3", OrvikTone::bad}}));
        column->addWidget(new OrvikCellLines(new QLabel("Maize flour"), QStringLiteral("SKU 1001"),
                                             OrvikCellBadge{0xE14E, QStringLiteral("syncing")}));
        column->addWidget(new OrvikDetailSection(
            "Details",
            {new OrvikDetailField("Price", "120.00", {.strong = true}), new OrvikDetailField("Barcode", ""),
             new OrvikDetailField("Margin", "-4%", {.tone = OrvikTone::bad})},
            true, QStringLiteral("Updated today")));
        return w;
    };
    expectDistinctShots(shootFamily("detail-blocks", build, 360));
}

}  // namespace
