#include "backoffice/break_chip.hpp"
#include "backoffice/cell_border.hpp"
#include "backoffice/price_cell.hpp"
#include "backoffice/price_ladder.hpp"
#include "backoffice/unit_cell.hpp"
#include "backoffice/unit_option.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

const OrvikCompactTokens& light() { return OrvikCompactTokens::light(); }

TEST(PriceCellTest, FillBorderAndCaptionColourByToneAndState) {
    const OrvikCompactTokens& t = light();
    using Tone = OrvikPriceCellTone;
    struct Case {
        const char* name;
        Tone tone;
        bool focused, highlighted;
        std::optional<QColor> fill;
        std::optional<OrvikCellBorder> border;
        QColor caption;
    };
    const Case cases[] = {
        {"plain", Tone::plain, false, false, t.sunken, std::nullopt, t.inkFaint},
        {"plain highlighted", Tone::plain, false, true, t.surface, std::nullopt, t.inkFaint},
        {"plain focused", Tone::plain, true, false, t.sunken, OrvikCellBorder{2.0, t.ink}, t.inkFaint},
        {"break", Tone::quantityBreak, false, false, t.sunken, std::nullopt, t.good},
        {"by hand", Tone::byHand, false, false, t.sunken, OrvikCellBorder{1.5, t.wait}, t.waitInk()},
        {"by hand focused", Tone::byHand, true, true, t.surface, OrvikCellBorder{2.0, t.ink}, t.waitInk()},
        {"read-only", Tone::readOnly, false, true, std::nullopt, OrvikCellBorder{1.5, t.line}, t.inkFaint},
        {"read-only focused", Tone::readOnly, true, false, std::nullopt, OrvikCellBorder{2.0, t.ink}, t.inkFaint},
    };
    for (const Case& c : cases) {
        OrvikPriceCell cell({.caption = "Standard",
                             .price = "TSh 1,000",
                             .tone = c.tone,
                             .focused = c.focused,
                             .highlighted = c.highlighted});
        EXPECT_EQ(cell.fillColor(), c.fill) << c.name;
        EXPECT_EQ(cell.border(), c.border) << c.name;
        EXPECT_EQ(cell.captionColor(), c.caption) << c.name;
        EXPECT_EQ(cell.height(), 46) << c.name;
    }
    EXPECT_EQ(toString(OrvikPriceCellTone::quantityBreak), "OrvikPriceCellTone.quantityBreak");
    EXPECT_EQ(toString(OrvikPriceCellTone::readOnly), "OrvikPriceCellTone.readOnly");
}

TEST(PriceCellTest, ListPriceIsStruckThroughOnTheClippedCaptionLine) {
    OrvikPriceCell cell({.caption = "Wholesale",
                         .listPrice = QString("TSh 1,200"),
                         .price = "TSh 950",
                         .tone = OrvikPriceCellTone::quantityBreak});
    EXPECT_EQ(cell.captionText(), "WHOLESALE TSh 1,200");
    OrvikPriceCell bare({.caption = "By hand", .price = "TSh 950"});
    EXPECT_EQ(bare.captionText(), "BY HAND");

    // Rendered: the list price carries a rule in the caption colour across its middle.
    showWidgetAt(&cell, 220);
    auto* caption = cell.findChild<QWidget*>("price.caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->height(), 13) << "one line, never wrapped";
    EXPECT_EQ(caption->y(), 6);
    const QImage img = caption->grab().toImage();
    const QColor ink = cell.captionColor();
    int longestRun = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            const bool isInk = std::abs(px.red() - ink.red()) < 40 && std::abs(px.green() - ink.green()) < 40 &&
                               std::abs(px.blue() - ink.blue()) < 40 && px.alpha() > 128;
            run = isInk ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, 25) << "the strike rule spans the list price";

    // A caption longer than the cell keeps one clipped line and the cell keeps its height.
    OrvikPriceCell narrow(
        {.caption = "A very long caption that cannot fit", .listPrice = QString("TSh 1,200,000"), .price = "TSh 950"});
    showWidgetAt(&narrow, 90);
    EXPECT_EQ(narrow.height(), 46);
    EXPECT_EQ(narrow.findChild<QWidget*>("price.caption")->height(), 13);
}

TEST(PriceCellTest, EditorReplacesThePriceAndTapsNeedAnAction) {
    auto* editor = new QLineEdit("950");
    editor->setObjectName("inline.editor");
    OrvikPriceCell editing({.caption = "By hand",
                            .price = "TSh 950",
                            .tone = OrvikPriceCellTone::byHand,
                            .focused = true,
                            .editor = editor});
    EXPECT_EQ(editing.findChild<KitText*>("price.value"), nullptr);
    EXPECT_EQ(editor->parentWidget()->objectName(), "price.box");

    int taps = 0;
    OrvikPriceCell tappable({.caption = "Standard", .price = "TSh 1,000", .onTap = [&] { ++taps; }});
    showWidgetAt(&tappable, 160);
    auto* value = tappable.findChild<KitText*>("price.value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), "TSh 1,000");
    EXPECT_TRUE(value->style().tabular);
    EXPECT_EQ(value->parentWidget()->height(), 20);
    EXPECT_GE(value->geometry().right(), value->parentWidget()->width() - 2) << "the price sits at the right";
    QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(tappable.property("orvikSemanticButton").toBool());

    OrvikPriceCell still({.caption = "Standard", .price = "TSh 1,000"});
    showWidgetAt(&still, 160);
    QTest::mouseClick(&still, Qt::LeftButton);
    EXPECT_FALSE(still.isTappable());
}

TEST(PriceLadderTest, RungsShareTheWidthAndTheReachedOneIsFilled) {
    const OrvikCompactTokens& t = light();
    OrvikPriceLadder one({{.price = "TSh 1,000", .range = "1 – 11 pcs", .reached = true}});
    showWidgetAt(&one, 300);
    ASSERT_EQ(one.rungViews().size(), 1u);
    EXPECT_EQ(one.rungViews()[0]->width(), 300) << "a single rung fills the row";

    OrvikPriceLadder none({});
    EXPECT_TRUE(none.rungViews().empty());
    EXPECT_EQ(none.sizeHint().height(), 0);

    OrvikPriceLadder three({{.price = "TSh 1,000", .range = "1 – 11"},
                            {.price = "TSh 900", .range = "12 – 47", .reached = true},
                            {.price = "TSh 850", .range = "48+"}});
    showWidgetAt(&three, 306);
    ASSERT_EQ(three.rungViews().size(), 3u);
    for (QWidget* r : three.rungViews()) EXPECT_EQ(r->width(), 98);
    EXPECT_EQ(three.rungViews()[1]->x() - three.rungViews()[0]->geometry().right(), 7) << "6 apart";
    EXPECT_EQ(OrvikPriceLadder::rungFill({.reached = true}, &three), t.fill());
    EXPECT_EQ(OrvikPriceLadder::rungFill({.reached = false}, &three), t.sunken);
    auto* reachedPrice = three.rungViews()[1]->findChild<KitText*>("ladder.price");
    auto* otherPrice = three.rungViews()[0]->findChild<KitText*>("ladder.price");
    auto* reachedRange = three.rungViews()[1]->findChild<KitText*>("ladder.range");
    ASSERT_TRUE(reachedPrice && otherPrice && reachedRange);
    EXPECT_EQ(reachedPrice->style().color, t.onFill());
    EXPECT_EQ(otherPrice->style().color, t.ink);
    EXPECT_EQ(reachedRange->style().color, withAlpha(t.onFill(), 0.7));
    EXPECT_EQ(otherPrice->geometry().left(), 11);
}

TEST(BreakChipTest, PaddingCrossAndTaps) {
    const OrvikCompactTokens& t = light();
    int taps = 0, removes = 0;
    OrvikBreakChip plain({.from = "12+", .price = "TSh 900", .onTap = [&] { ++taps; }});
    EXPECT_EQ(plain.paddingLeft(), 10);
    EXPECT_EQ(plain.paddingRight(), 10);
    EXPECT_EQ(plain.removeButton(), nullptr);
    EXPECT_EQ(plain.text(), "12+  TSh 900");
    EXPECT_EQ(plain.fillColor(), t.sunken);
    EXPECT_FALSE(plain.border().has_value());

    OrvikBreakChip removable({.from = "48+",
                              .price = "TSh 850",
                              .onRemove = [&] { ++removes; },
                              .onTap = [&] { ++taps; },
                              .highlighted = true});
    EXPECT_EQ(removable.paddingRight(), 7);
    EXPECT_EQ(removable.fillColor(), t.surface);
    ASSERT_NE(removable.removeButton(), nullptr);
    // Same figures width (tabular): the cross adds its gap and size, less the 3 of padding.
    EXPECT_EQ(removable.sizeHint().width() - plain.sizeHint().width(), 5 + 12 - 3);
    showWidgetAt(&removable, removable.sizeHint().width(), 28);
    QWidget* cross = removable.removeButton();
    EXPECT_EQ(cross->geometry().right(), removable.width() - 7 - 1);
    QTest::mouseClick(cross, Qt::LeftButton);
    EXPECT_EQ(removes, 1);
    EXPECT_EQ(taps, 0) << "the cross does not tap the chip";
    QTest::mouseClick(&removable, Qt::LeftButton, {}, QPoint(12, 14));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(removes, 1);

    OrvikBreakChip add({.add = true, .onTap = [&] { ++taps; }});
    EXPECT_EQ(add.sizeHint(), QSize(28, 28));
    EXPECT_FALSE(add.fillColor().has_value());
    EXPECT_EQ(add.border(), (OrvikCellBorder{1.5, t.line}));
    EXPECT_EQ(add.removeButton(), nullptr);
}

TEST(UnitCellTest, ReadOnlyShowsNoChevronAndIgnoresTaps) {
    const OrvikCompactTokens& t = light();
    int taps = 0;
    struct Case {
        const char* name;
        bool readOnly, focused, highlighted;
        std::optional<QColor> fill;
        std::optional<OrvikCellBorder> border;
        bool chevron, tappable;
    };
    const Case cases[] = {
        {"plain", false, false, false, t.sunken, std::nullopt, true, true},
        {"highlighted", false, false, true, t.surface, std::nullopt, true, true},
        {"focused", false, true, false, t.sunken, OrvikCellBorder{2.0, t.ink}, true, true},
        {"read-only", true, false, true, std::nullopt, OrvikCellBorder{1.5, t.line}, false, false},
        {"read-only focused", true, true, false, std::nullopt, OrvikCellBorder{2.0, t.ink}, false, false},
    };
    for (const Case& c : cases) {
        OrvikUnitCell cell({.label = "Carton",
                            .detail = QString("24 pcs"),
                            .readOnly = c.readOnly,
                            .focused = c.focused,
                            .highlighted = c.highlighted,
                            .onTap = [&] { ++taps; }});
        EXPECT_EQ(cell.fillColor(), c.fill) << c.name;
        EXPECT_EQ(cell.border(), c.border) << c.name;
        EXPECT_EQ(cell.showsChevron(), c.chevron) << c.name;
        EXPECT_EQ(cell.isTappable(), c.tappable) << c.name;
        EXPECT_EQ(cell.labelColor(), c.readOnly ? t.inkSoft : t.ink) << c.name;
        showWidgetAt(&cell, 140);
        const int before = taps;
        QTest::mouseClick(&cell, Qt::LeftButton);
        EXPECT_EQ(taps - before, c.tappable ? 1 : 0) << c.name;
    }

    OrvikUnitCell longName({.label = "Carton of twenty-four bottles", .detail = QString("24 pcs a carton")});
    showWidgetAt(&longName, 90);
    EXPECT_EQ(longName.height(), 46);
    auto* label = longName.findChild<KitText*>("unit.cell.label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry().right(), 90 - 9 - 16 - 1) << "the label takes the room up to the chevron";
    EXPECT_EQ(label->x(), 13);
    auto* detail = longName.findChild<KitText*>("unit.cell.detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->width(), label->width());
    EXPECT_GT(detail->y(), label->y());
}

TEST(UnitOptionTest, FillBorderAndRadiusBySizeAndSelection) {
    const OrvikCompactTokens& t = light();
    struct Case {
        bool large, selected;
        std::optional<QColor> fill;
        std::optional<OrvikCellBorder> border;
        int minHeight;
        double radius;
    };
    const Case cases[] = {
        {false, false, std::nullopt, std::nullopt, 52, 14},
        {false, true, t.sunken, std::nullopt, 52, 14},
        {true, false, t.sunken, std::nullopt, 60, 18},
        {true, true, t.sunken, OrvikCellBorder{1.5, t.ink}, 60, 18},
    };
    for (const Case& c : cases) {
        int taps = 0;
        OrvikUnitOption option({.label = "Dozen",
                                .detail = "12 pieces",
                                .price = "TSh 10,800",
                                .perUnit = QString("TSh 900 each"),
                                .selected = c.selected,
                                .onTap = [&] { ++taps; },
                                .large = c.large});
        EXPECT_EQ(option.fillColor(), c.fill) << c.large << c.selected;
        EXPECT_EQ(option.border(), c.border) << c.large << c.selected;
        EXPECT_EQ(option.minimumHeight(), c.minHeight);
        EXPECT_EQ(option.cornerRadius(), c.radius);
        EXPECT_EQ(option.property("orvikSemanticSelected").toBool(), c.selected);
        showWidgetAt(&option, 320);
        EXPECT_GE(option.height(), c.minHeight);
        QTest::mouseClick(&option, Qt::LeftButton);
        EXPECT_EQ(taps, 1);
        auto* price = option.findChild<KitText*>("unit.price");
        auto* label = option.findChild<KitText*>("unit.label");
        ASSERT_TRUE(price && label);
        EXPECT_TRUE(price->style().tabular);
        EXPECT_EQ(label->x(), 12 + 20 + 12) << "after the circle and its gap";
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the names take the free width";
        EXPECT_GE(option.findChild<KitText*>("unit.detail")->width(), 40);
        EXPECT_EQ(price->geometry().right(), 320 - 12 - 1) << "the price column ends at the padding";
        ASSERT_NE(option.findChild<KitText*>("unit.perUnit"), nullptr);
    }
    OrvikUnitOption noPer({.label = "Piece", .detail = "1 piece", .price = "TSh 1,000"});
    EXPECT_EQ(noPer.findChild<KitText*>("unit.perUnit"), nullptr);

    // The selected circle is filled with `fill` and holds the tick; the other one is a ring.
    OrvikUnitOption on({.label = "Piece", .detail = "1", .price = "1", .selected = true});
    OrvikUnitOption off({.label = "Piece", .detail = "1", .price = "1"});
    showWidgetAt(&on, 240);
    showWidgetAt(&off, 240);
    const QImage onImg = on.grab().toImage();
    const QImage offImg = off.grab().toImage();
    const QPoint rim(12 + 3, on.height() / 2);  // inside the circle, off the tick
    EXPECT_EQ(onImg.pixelColor(rim).rgb(), t.fill().rgb());
    EXPECT_NE(offImg.pixelColor(rim).rgb(), t.fill().rgb());
}

TEST(DesignKitGallery, PricingCells) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->setSpacing(10);
        column->addWidget(new OrvikUnitOption({.label = "Piece", .detail = "Sold one by one", .price = "TSh 1,000"}));
        column->addWidget(new OrvikUnitOption({.label = "Dozen",
                                               .detail = "12 pieces",
                                               .price = "TSh 10,800",
                                               .perUnit = QString("TSh 900 each"),
                                               .selected = true,
                                               .large = true}));
        column->addWidget(new OrvikPriceLadder({{.price = "TSh 1,000", .range = "1 – 11 pcs"},
                                                {.price = "TSh 900", .range = "12 – 47 pcs", .reached = true},
                                                {.price = "TSh 850", .range = "48+ pcs"}}));
        auto* cells = new QHBoxLayout;
        cells->setSpacing(8);
        cells->addWidget(new OrvikUnitCell({.label = "Carton", .detail = QString("24 pcs")}));
        cells->addWidget(new OrvikPriceCell({.caption = "Break",
                                             .listPrice = QString("1,000"),
                                             .price = "TSh 900",
                                             .tone = OrvikPriceCellTone::quantityBreak}));
        cells->addWidget(
            new OrvikPriceCell({.caption = "By hand", .price = "TSh 880", .tone = OrvikPriceCellTone::byHand}));
        column->addLayout(cells);
        auto* more = new QHBoxLayout;
        more->setSpacing(8);
        more->addWidget(new OrvikUnitCell({.label = "Piece", .readOnly = true}));
        more->addWidget(new OrvikPriceCell(
            {.caption = "Fixed", .price = "TSh 1,000", .tone = OrvikPriceCellTone::readOnly, .focused = true}));
        column->addLayout(more);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        chips->addWidget(new OrvikBreakChip({.from = "12+", .price = "TSh 900"}));
        chips->addWidget(
            new OrvikBreakChip({.from = "48+", .price = "TSh 850", .onRemove = [] {}, .highlighted = true}));
        chips->addWidget(new OrvikBreakChip({.add = true}));
        chips->addStretch(1);
        column->addLayout(chips);
        return w;
    };
    expectDistinctShots(shootFamily("pricing-cells", build, 420));
}

}  // namespace
