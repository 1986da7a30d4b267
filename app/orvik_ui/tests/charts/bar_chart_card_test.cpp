#include "orvik_ui/charts/bar_chart_card.hpp"

#include <gtest/gtest.h>

#include <QApplication>

using namespace orvik_ui::charts;

namespace {

TEST(BarChartCardTest, ScaleAndHighlight) {
    auto bars = [](std::initializer_list<double> values) {
        std::vector<ChartBar> out;
        int i = 0;
        for (double v : values) out.push_back({QString("d%1").arg(i++), v, QString::number(v)});
        return out;
    };
    struct Case {
        const char* name;
        std::vector<ChartBar> bars;
        std::optional<int> given;
        std::vector<double> factors;
        std::optional<int> highlight;
    };
    const Case cases[] = {
        {"plain", bars({5, 10, 2.5}), std::nullopt, {0.5, 1, 0.25}, 1},
        {"all zero", bars({0, 0, 0}), std::nullopt, {0.08, 0.08, 0.08}, 0},
        {"negative", bars({-5, 10}), std::nullopt, {0.08, 1}, 1},
        {"all negative", bars({-5, -1}), std::nullopt, {0.08, 0.08}, 1},
        {"tie keeps the first", bars({10, 3, 10}), std::nullopt, {1, 0.3, 1}, 0},
        {"given", bars({10, 3}), 1, {1, 0.3}, 1},
        {"outside", bars({10, 3}), 5, {1, 0.3}, 5},
        {"tiny value", bars({100, 1}), std::nullopt, {1, 0.08}, 0},
        {"empty", {}, std::nullopt, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto f = BarChartCard::heightFactors(c.bars);
        ASSERT_EQ(f.size(), c.factors.size()) << c.name;
        for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.factors[i], 1e-9) << c.name << i;
        EXPECT_EQ(BarChartCard::highlightIndex(c.bars, c.given), c.highlight) << c.name;
    }
}

TEST(BarChartCardTest, BarsShareThePlot) {
    BarChartCard card("Sales this week", {{"Mon", 10, "10k"}, {"Tue", 20, "20k"}, {"Wed", 0, "0"}}, std::nullopt, 140);
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.resize(360, card.sizeHint().height());
    card.show();
    QApplication::processEvents();
    EXPECT_EQ(card.highlighted(), 1);
    const QRectF a = card.barRect(0), b = card.barRect(1), c = card.barRect(2);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(b.left() - a.right(), 10, 1e-9);
    EXPECT_NEAR(a.bottom(), c.bottom(), 1e-9);  // bottom-aligned
    EXPECT_GT(c.height(), 0);                   // at least 8 %
    EXPECT_TRUE(card.barRect(5).isNull());
    BarChartCard empty("Nothing yet", {}, std::nullopt, 120);
    EXPECT_FALSE(empty.highlighted().has_value());
    EXPECT_GE(empty.sizeHint().height(), 120);
}

}  // namespace
