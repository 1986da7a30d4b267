#include "charts/chart_data.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace orvik_ui::charts;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ChartAxis, NiceAxisTable) {
    const struct {
        double x, max, step;
    } cases[] = {{1, 1, 0.25},      {4, 4, 1},          {7, 8, 2},          {10, 10, 2.5}, {95, 100, 25},
                 {1234, 1500, 500}, {4350, 6000, 2000}, {0.05, 0.06, 0.02}, {0, 1, 1},     {-3, 1, 1}};
    for (const auto& c : cases) {
        const OrvikNiceAxis a = orvikNiceAxis(c.x);
        EXPECT_NEAR(a.max, c.max, 1e-12) << c.x;
        EXPECT_NEAR(a.step, c.step, 1e-12) << c.x;
    }
}

TEST(ChartAxis, HeadroomAxisTable) {
    const struct {
        double x, max, step;
        std::vector<double> ticks;
    } cases[] = {{100, 125, 25, {0, 25, 50, 75, 100}},
                 {1234, 1500, 500, {0, 500, 1000}},
                 {4000, 5000, 1000, {0, 1000, 2000, 3000, 4000}},
                 {12.5, 15, 5, {0, 5, 10}},
                 {0, 1, 1, {0}}};
    for (const auto& c : cases) {
        const OrvikHeadroomAxis a = orvikHeadroomAxis(c.x);
        EXPECT_NEAR(a.max, c.max, 1e-9) << c.x;
        EXPECT_NEAR(a.step, c.step, 1e-9) << c.x;
        ASSERT_EQ(a.ticks.size(), c.ticks.size()) << c.x;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(a.ticks[i], c.ticks[i], 1e-9);
    }
}

TEST(ChartData, LargestValueSkipsNonFiniteAndNegatives) {
    EXPECT_EQ(orvikChartMax({}), 0);
    EXPECT_EQ(orvikChartMax({{"a", {kNaN, -4}}, {"b", {kInf, -kInf}}}), 0);
    EXPECT_EQ(orvikChartMax({{"a", {3, kNaN}}, {"b", {kInf, 7}}}), 7);
    const OrvikTrendPoint p{"a", {1, kNaN}};
    EXPECT_EQ(p.valueAt(0), 1.0);
    EXPECT_FALSE(p.valueAt(1).has_value());
    EXPECT_FALSE(p.valueAt(5).has_value());
}

TEST(ChartGeometry, PositionsAndNearestPoint) {
    const OrvikLineGeometry g(5, {10, 5, 10, 15}, QSizeF(420, 120), 100);
    EXPECT_EQ(g.rect, QRectF(QPointF(10, 5), QPointF(410, 105)));
    EXPECT_EQ(g.x(0), 10);
    EXPECT_EQ(g.x(4), 410);
    EXPECT_EQ(g.x(2.5), 260);
    EXPECT_EQ(g.y(0), 105);
    EXPECT_EQ(g.y(100), 5);
    EXPECT_EQ(g.y(250), 5);             // above the axis: top edge
    EXPECT_EQ(g.y(-20), 105);           // negative: bottom edge
    EXPECT_EQ(g.indexAt(g.x(2.5)), 3);  // halfway between 2 and 3
    EXPECT_EQ(g.indexAt(g.x(2.49)), 2);
    EXPECT_EQ(g.indexAt(-50), 0);
    EXPECT_EQ(g.indexAt(900), 4);
}

TEST(ChartGeometry, SinglePointSitsInTheMiddle) {
    const OrvikLineGeometry g(1, {10, 0, 30, 0}, QSizeF(240, 100), 1);
    EXPECT_EQ(g.x(0), 110);
    EXPECT_EQ(g.x(3.7), 110);
    for (double x : {-10.0, 0.0, 110.0, 500.0}) EXPECT_EQ(g.indexAt(x), 0);
}

TEST(ChartGeometry, NarrowPlotNeitherFailsNorHangs) {
    const OrvikLineGeometry g(4, {50, 0, 50, 0}, QSizeF(100, 50), 10);
    EXPECT_EQ(g.indexAt(60), 0);
    const QPainterPath p = orvikSmoothPath({{50, 1}, {50, 2}, {50, 3}});
    EXPECT_EQ(p.elementCount(), 1 + 2 * 3);
}

TEST(SmoothPath, PointCounts) {
    EXPECT_TRUE(orvikSmoothPath({}).isEmpty());
    const QPainterPath one = orvikSmoothPath({{4, 5}});
    EXPECT_EQ(one.elementCount(), 1);
    const QPainterPath two = orvikSmoothPath({{0, 10}, {50, 40}});
    ASSERT_EQ(two.elementCount(), 2);
    EXPECT_TRUE(two.elementAt(1).isLineTo());
}

TEST(SmoothPath, MonotoneDataStaysBetweenNeighbours) {
    const std::vector<QPointF> pts{{0, 100}, {10, 90}, {20, 40}, {30, 38}, {40, 0}};
    const QPainterPath p = orvikSmoothPath(pts);
    ASSERT_EQ(p.elementCount(), 1 + 3 * 4);
    for (int seg = 0; seg < 4; ++seg) {
        const double lo = std::min(pts[seg].y(), pts[seg + 1].y()), hi = std::max(pts[seg].y(), pts[seg + 1].y());
        for (int k = 1; k <= 2; ++k) {
            const auto e = p.elementAt(1 + 3 * seg + k - 1);
            EXPECT_GE(e.y, lo - 1e-9) << seg;
            EXPECT_LE(e.y, hi + 1e-9) << seg;
        }
        // Sampled curve, too.
        for (double t = 0; t <= 1; t += 0.05) {
            const double y = p.pointAtPercent(std::min(1.0, (seg + t) / 4)).y();
            EXPECT_GE(y, -1e-6);
            EXPECT_LE(y, 100 + 1e-6);
        }
    }
}

TEST(SmoothPath, PeakGetsAFlatTangent) {
    const QPainterPath p = orvikSmoothPath({{0, 50}, {10, 10}, {20, 50}});
    // Segment 0's second control point and segment 1's first share the peak's height.
    EXPECT_DOUBLE_EQ(p.elementAt(2).y, 10);
    EXPECT_DOUBLE_EQ(p.elementAt(4).y, 10);
}

TEST(Dash, FourOnFourOffAlongTheLine) {
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(20, 0);
    const QPainterPath d = orvikDash(line);
    std::vector<std::pair<double, double>> dashes;
    for (int i = 0; i < d.elementCount(); ++i) {
        if (d.elementAt(i).isMoveTo())
            dashes.push_back({d.elementAt(i).x, d.elementAt(i).x});
        else
            dashes.back().second = d.elementAt(i).x;
    }
    const std::vector<std::pair<double, double>> want{{0, 4}, {8, 12}, {16, 20}};
    EXPECT_EQ(dashes, want);
}

TEST(AreaFill, FadesDownToTheBaseline) {
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        const std::vector<QPointF> pts{{0, 10}, {40, 10}};
        orvikPaintFill(p, orvikSmoothPath(pts), pts, QColor(0, 0, 255), 40);
    }
    const int nearTop = qAlpha(img.pixel(20, 11)), nearBottom = qAlpha(img.pixel(20, 38));
    EXPECT_NEAR(nearTop, 0.14 * 255, 3);
    EXPECT_LT(nearBottom, 4);
    EXPECT_EQ(qAlpha(img.pixel(20, 5)), 0);
}

TEST(XLabels, ThinningTable) {
    // 31 points, 600 wide, labels 40 wide: step 5 counted from the end; all drawn.
    const std::vector<int> all31{0, 5, 10, 15, 20, 25, 30};
    EXPECT_EQ(orvikXLabels(std::vector<double>(31, 40), 600, std::nullopt, false), all31);
    // 8 points with a caller step of 3 from the end: candidates 0, 1, 4, 7; 1 is crowded.
    EXPECT_EQ(orvikXLabels(std::vector<double>(8, 40), 140, 3, false), (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(orvikXLabels(std::vector<double>(8, 10), 700, 3, false), (std::vector<int>{0, 1, 4, 7}));
    EXPECT_EQ(orvikXLabels(std::vector<double>(8, 10), 700, 3, true), (std::vector<int>{0, 3, 6, 7}));
    EXPECT_EQ(orvikXLabels({30}, 500, std::nullopt, false), (std::vector<int>{0}));
    // Nothing qualifies: only the two ends.
    EXPECT_EQ(orvikXLabels(std::vector<double>(5, 300), 200, std::nullopt, false), (std::vector<int>{0, 4}));
}

}  // namespace
