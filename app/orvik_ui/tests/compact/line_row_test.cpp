#include "compact/line_text.hpp"
#include "compact/monogram_tile.hpp"
#include "compact/line_row.hpp"
#include "orvik_ui/compact/money_headline.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

TEST(LineRowTest, SecondLineOnlyWithSubtitleOrTags) {
    struct Case {
        const char* name;
        std::optional<QString> subtitle;
        bool tag;
        bool second;
    };
    const Case cases[] = {{"subtitle", QString("2 items"), false, true},
                          {"tags", std::nullopt, true, true},
                          {"neither", std::nullopt, false, false}};
    for (const Case& c : cases) {
        std::vector<QWidget*> tags;
        if (c.tag) tags.push_back(new QLabel("Paid"));
        LineRow row({.title = "Sale 42", .subtitle = c.subtitle, .tags = tags});
        EXPECT_EQ(row.hasSecondLine(), c.second) << c.name;
        EXPECT_EQ(row.subtitleView() != nullptr, c.subtitle.has_value()) << c.name;
    }
}

TEST(LineRowTest, DenseAndCardMeasures) {
    LineRow plain({.title = "Sale"});
    EXPECT_EQ(plain.padding(), QMargins(0, 8, 0, 8));
    EXPECT_EQ(plain.leadingGap(), 16);
    EXPECT_EQ(plain.trailingGap(), 10);
    EXPECT_EQ(plain.titleSize(), 14.5);
    LineRow dense({.title = "Sale", .dense = true});
    EXPECT_EQ(dense.padding(), QMargins(0, 5, 0, 5));
    EXPECT_EQ(dense.leadingGap(), 14);
    EXPECT_EQ(dense.trailingGap(), 14);
    EXPECT_EQ(dense.titleSize(), 13.5);
    EXPECT_EQ(dense.titleView()->style().size, orvikType(&dense).px(13.5).size);
    LineRow card({.title = "Sale", .card = true});
    EXPECT_EQ(card.padding(), QMargins(12, 10, 12, 10));
}

TEST(LineRowTest, TapsOnlyWithCallbacks) {
    int taps = 0;
    auto* lead = new MonogramTile({.text = "JA"});
    LineRow row(
        {.leading = lead, .title = "Juma Ali", .trailing = new LineAmount("TSh 5,000"), .onTap = [&] { ++taps; }});
    showWidgetAt(&row, 360);
    QTest::mouseClick(row.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // The title starts 16 after the leading tile.
    EXPECT_EQ(row.titleView()->mapTo(&row, QPoint(0, 0)).x(), lead->width() + 16);
    LineRow still({.title = "Juma Ali"});
    EXPECT_FALSE(still.pressable()->isInteractive());
}

TEST(LineAmountTest, ToneColours) {
    const OrvikCompactTokens& t = compact(nullptr);
    const std::pair<LineAmountTone, QColor> cases[] = {
        {LineAmountTone::neutral, t.ink}, {LineAmountTone::up, t.good}, {LineAmountTone::down, t.bad}};
    for (auto [tone, colour] : cases) {
        LineAmount amount("5,000", std::nullopt, tone);
        EXPECT_EQ(amount.amountColor(), colour) << toString(tone).toStdString();
        EXPECT_TRUE(amount.amountView()->style().tabular);
    }
    EXPECT_EQ(toString(LineAmountTone::down), "LineAmountTone.down");
    LineAmount noted("5,000", QString("paid"));
    EXPECT_NE(noted.findChild<OrvikLineText*>("lineAmount.note"), nullptr);
}

TEST(MoneyHeadlineTest, CaptionAndFitting) {
    MoneyHeadline bare({.caption = "", .amount = "TSh 1,250"});
    EXPECT_EQ(bare.captionView(), nullptr);
    MoneyHeadline captioned({.caption = "Today", .amount = "TSh 1,250"});
    ASSERT_NE(captioned.captionView(), nullptr);
    EXPECT_EQ(captioned.captionView()->text(), "Today");
    // A long amount without a trailing view goes to the fit figure, which may shorten it.
    MoneyHeadline fitted({.amount = "TSh 1,234,567,890"});
    ASSERT_NE(fitted.fitFigure(), nullptr);
    EXPECT_NE(fitted.fitFigure()->shortForm(), nullptr);
    showWidgetAt(&fitted, 140);
    EXPECT_TRUE(fitted.fitFigure()->shortened());
    // With a trailing view the whole row shrinks instead.
    MoneyHeadline trailing({.amount = "TSh 1,234,567,890", .trailing = new StateTag("Paid", {.tone = StateTone::up})});
    EXPECT_EQ(trailing.fitFigure(), nullptr);
    ASSERT_NE(trailing.scaledRow(), nullptr);
    showWidgetAt(&trailing, 160);
    EXPECT_LT(trailing.scaledRow()->scale(), 1.0);
    showWidgetAt(&trailing, 1200);
    EXPECT_EQ(trailing.scaledRow()->scale(), 1.0);  // never scaled up
}

TEST(DesignKitGallery, LineRows) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new MoneyHeadline({.caption = "Sales today", .amount = "TSh 1,284,500"}));
        col->addWidget(new LineRow({.leading = new MonogramTile({.text = "JA"}),
                                    .title = "Juma Ali",
                                    .subtitle = QString("3 items · 10:24"),
                                    .tags = {new StateTag("Paid", {.tone = StateTone::up})},
                                    .trailing = new LineAmount("TSh 12,000", QString("cash"), LineAmountTone::up),
                                    .card = true}));
        col->addWidget(new LineRow({.leading = new MonogramTile({.text = "RF"}),
                                    .title = "Refund for a returned blender",
                                    .subtitle = QString("Yesterday"),
                                    .trailing = new LineAmount("TSh 45,000", std::nullopt, LineAmountTone::down),
                                    .dense = true}));
        return w;
    };
    expectDistinctShots(shootFamily("line-rows", build, 380));
}

}  // namespace
