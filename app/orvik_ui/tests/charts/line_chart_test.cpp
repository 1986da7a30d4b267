#include "charts/chart_headline.hpp"
#include "charts/line_chart.hpp"
#include "charts/line_painter.hpp"
#include "charts/sparkline.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace orvik_ui::charts;
using namespace orvik_ui::foundation;

namespace {

constexpr double kLineNaN = std::numeric_limits<double>::quiet_NaN();

OrvikPointList week(std::vector<std::vector<double>> values) {
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    std::vector<OrvikTrendPoint> pts;
    for (std::size_t i = 0; i < values.size(); ++i) pts.push_back({days[i % 10], values[i], {}, {}});
    return std::make_shared<const std::vector<OrvikTrendPoint>>(pts);
}

OrvikSeriesList twoSeries() {
    return std::make_shared<const std::vector<OrvikChartSeries>>(
        std::vector<OrvikChartSeries>{{"This week", OrvikCompactTokens::light().accent, false, true, {}, true, {}},
                                      {"Last week", OrvikCompactTokens::light().inkFaint, true, false, {}, false, {}}});
}

void hoverAt(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct ChartStage {
    QWidget window;
    OrvikLineChart* chart;
    explicit ChartStage(OrvikLineChartParams p, int width = 600) {
        chart = new OrvikLineChart(std::move(p));
        (new QVBoxLayout(&window))->addWidget(chart);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, 260);
        window.show();
        QApplication::processEvents();
    }
    QWidget* plot() const { return chart->findChild<QWidget*>("orvik.lineChart.plot"); }
};

TEST(LinePainter, RepaintRuleComparesIdentityNotContents) {
    OrvikLinePainter a;
    a.points = week({{1}, {2}});
    a.series = twoSeries();
    a.bands = std::make_shared<const std::vector<OrvikChartBand>>();
    OrvikLinePainter b = a;
    EXPECT_FALSE(b.shouldRepaint(a));
    b.points = std::make_shared<const std::vector<OrvikTrendPoint>>(*a.points);
    EXPECT_TRUE(b.shouldRepaint(a));
    b = a;
    b.selected = 1;
    EXPECT_TRUE(b.shouldRepaint(a));
    b = a;
    b.axisStyle = b.axisStyle.withSize(30);  // styles alone do not repaint
    EXPECT_FALSE(b.shouldRepaint(a));
    b.gridColor = Qt::red;
    EXPECT_TRUE(b.shouldRepaint(a));
}

TEST(LinePainter, SeriesWithoutValuesDrawsNothing) {
    OrvikLinePainter lp;
    lp.geometry = OrvikLineGeometry(3, {10, 10, 10, 10}, QSizeF(200, 100), 10);
    lp.points = week({{kLineNaN, 5}, {kLineNaN, 6}, {kLineNaN, 7}});
    lp.series = twoSeries();
    EXPECT_TRUE(lp.positionsOf(0).empty());
    EXPECT_EQ(lp.positionsOf(1).size(), 3u);
    QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    lp.paint(p, QSizeF(200, 100));  // must not draw an end dot for the empty first series
    p.end();
    const QColor accent = OrvikCompactTokens::light().accent;
    int accentPixels = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) accentPixels += QColor(img.pixel(x, y)) == accent;
    EXPECT_EQ(accentPixels, 0);
}

TEST(LineChartView, EmptyChartShowsTheTextAndTakesNoSelection) {
    for (auto pts : {week({}), week({{0}, {-3}, {kLineNaN}})}) {
        OrvikLineChartParams p;
        p.points = pts;
        p.series = twoSeries();
        ChartStage s(p);
        EXPECT_TRUE(s.chart->isEmptyChart());
        hoverAt(s.plot(), QPoint(300, 100));
        EXPECT_FALSE(s.chart->selected().has_value());
        EXPECT_FALSE(s.chart->tooltip()->isVisible());
    }
}

TEST(LineChartView, HoverSelectsNearestAndRebuildsOnlyOnChange) {
    OrvikLineChartParams p;
    p.points = week({{100, 80}, {120, 90}, {90, 70}, {140, 100}, {160, 130}});
    p.series = twoSeries();
    ChartStage s(p);
    const OrvikLineGeometry g = s.chart->geometry();
    hoverAt(s.plot(), QPoint(static_cast<int>(g.x(1)), 60));
    ASSERT_EQ(s.chart->selected(), 1);
    const int rebuilds = s.chart->rebuilds();
    hoverAt(s.plot(), QPoint(static_cast<int>(g.x(1)) + 5, 70));
    EXPECT_EQ(s.chart->rebuilds(), rebuilds);
    EXPECT_TRUE(s.chart->tooltip()->isVisible());
    EXPECT_EQ(s.chart->tooltip()->rows().size(), 2u);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s.plot(), &leave);
    EXPECT_FALSE(s.chart->selected().has_value());
    EXPECT_FALSE(s.chart->tooltip()->isVisible());
}

TEST(LineChartView, SelectionSurvivesSameLengthAndResetsOnCountChange) {
    OrvikLineChartParams p;
    p.points = week({{1}, {2}, {3}});
    p.initialIndex = 0;
    ChartStage s(p);
    EXPECT_EQ(s.chart->selected(), 0);
    s.chart->select(2);
    OrvikLineChartParams q = p;
    q.points = week({{3}, {2}, {1}});
    s.chart->setParams(q);
    EXPECT_EQ(s.chart->selected(), 2);
    q.points = week({{3}, {2}});
    s.chart->setParams(q);
    EXPECT_EQ(s.chart->selected(), 0);
    q.initialIndex = 5;  // beyond the points: no tooltip until the user picks one
    q.points = week({{3}, {2}, {4}});
    s.chart->setParams(q);
    EXPECT_FALSE(s.chart->tooltip()->isVisible());
}

TEST(LineChartView, LeftPaddingGrowsToFitTickLabels) {
    OrvikLineChartParams p;
    p.points = week({{1234567}, {2345678}});
    p.padding = {10, 14, 10, 26};
    p.tickLabel = [](double v) { return QString("TSh %1").arg(v, 0, 'f', 0); };
    ChartStage s(p);
    EXPECT_GT(s.chart->plotLeftPadding(), 60);
}

TEST(Tooltip, RowsExtrasAndSeriesLabels) {
    OrvikTrendPoint pt{"Tue", {kLineNaN, 12}, {{"Orders", "4"}, {"Guests", "9"}}, QString("Tuesday 3 March")};
    std::vector<OrvikChartSeries> series{{"Now", Qt::green, false, true, {}, false, {}},
                                         {"Before",
                                          Qt::gray,
                                          true,
                                          false,
                                          [](int i) -> std::optional<QString> {
                                              if (i == 1) return QString("Tue 24 Feb");
                                              return std::nullopt;
                                          },
                                          false,
                                          {}}};
    const auto rows = orvikTooltipRows(pt, 1, series, [](double v) { return QString::number(v); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "Tue 24 Feb");
    EXPECT_EQ(rows[0].value, "12");
    EXPECT_EQ(rows[1].label, "Orders");
    EXPECT_FALSE(rows[1].series.has_value());
    EXPECT_EQ(rows[2].label, "Guests");
    const OrvikTrendPoint none{"Wed", {kLineNaN, kLineNaN}, {{"Orders", "0"}}, {}};
    EXPECT_TRUE(orvikTooltipRows(none, 2, series, [](double) { return QString(); }).empty());
}

TEST(Tooltip, PlacementFlipsAndClamps) {
    const QRectF plot(QPointF(58, 14), QPointF(590, 194));
    EXPECT_EQ(orvikTooltipPlacement(100, plot, QSizeF(600, 220), QSizeF(212, 80)), QPointF(114, 16));
    EXPECT_EQ(orvikTooltipPlacement(500, plot, QSizeF(600, 220), QSizeF(212, 80)), QPointF(274, 16));
    // Narrower than the tooltip: pinned to the left edge.
    EXPECT_EQ(orvikTooltipPlacement(60, QRectF(QPointF(30, 8), QPointF(146, 200)), QSizeF(150, 220), QSizeF(178, 80)),
              QPointF(0, 10));
}

TEST(Tooltip, WidthStaysBetweenItsBoundsAndMarkersFollowTheSeries) {
    OrvikLineTooltip tip;
    std::vector<OrvikChartSeries> series{{"Ink line", OrvikCompactTokens::light().ink, false, false, {}, false, {}},
                                         {"Dashed", Qt::gray, true, false, {}, false, {}},
                                         {"Green", QColor(0, 160, 0), false, false, {}, false, {}}};
    OrvikTrendPoint shortPt{"M", {1, 2, 3}, {}, {}};
    tip.setContent(
        &shortPt, 0, &series, [](double v) { return QString::number(v); }, 212, 400);
    EXPECT_EQ(tip.bubbleSize().width(), 212);
    EXPECT_EQ(tip.bubbleSize().height(), 38 + 21 * 3);
    EXPECT_EQ(tip.markerColor(0), tip.textColor());
    EXPECT_EQ(tip.markerColor(1), withAlpha(tip.textColor(), 0.7));
    EXPECT_EQ(tip.markerColor(2), QColor(0, 160, 0));
    OrvikTrendPoint longPt{QString(200, 'x'), {1}, {}, {}};
    tip.setContent(
        &longPt, 0, &series, [](double v) { return QString(80, '9') + QString::number(v); }, 212, 400);
    EXPECT_EQ(tip.bubbleSize().width(), 400);
    EXPECT_EQ(tip.bubbleColor(), compact(&tip).fill());
}

TEST(Legend, EntriesWrapAndCompactIsSmaller) {
    auto series = std::make_shared<const std::vector<OrvikChartSeries>>(
        std::vector<OrvikChartSeries>{{"This week", Qt::green, false, true, {}, false, {}},
                                      {"Last week", Qt::gray, true, false, {}, false, {}},
                                      {"Two weeks ago", Qt::gray, true, false, {}, false, {}}});
    OrvikLineLegend wide(series, false), phone(series, true);
    const auto one = wide.entryRects(2000);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0].height(), 28);
    EXPECT_EQ(one[1].left(), one[0].right() + 6);
    const auto narrow = wide.entryRects(150);
    EXPECT_EQ(narrow[1].left(), 0);
    EXPECT_EQ(narrow[1].top(), 34);
    EXPECT_EQ(phone.entryRects(2000)[0].height(), 24);
}

TEST(Sparkline, PositionsTable) {
    EXPECT_TRUE(orvikSparkPositions({}, 100, 36).empty());
    EXPECT_TRUE(orvikSparkPositions({5}, 100, 36).empty());
    const auto flat = orvikSparkPositions({3, 3, 3}, 100, 36);
    for (const QPointF& p : flat) EXPECT_EQ(p.y(), 4);
    const auto two = orvikSparkPositions({1, 2}, 100, 36);
    EXPECT_EQ(two[0], QPointF(0, 30));
    EXPECT_EQ(two[1], QPointF(100, 4));
    const auto neg = orvikSparkPositions({-10, -20}, 50, 36);
    EXPECT_EQ(neg[0].y(), 4);
    EXPECT_EQ(neg[1].y(), 30);
}

TEST(Sparkline, RepaintsOnlyForANewListOrColour) {
    auto values = std::make_shared<const std::vector<double>>(std::vector<double>{1, 3, 2});
    OrvikSparkline s(values, Qt::green, 36);
    EXPECT_EQ(s.height(), 36);
    EXPECT_FALSE(s.setData(values, Qt::green));
    EXPECT_TRUE(s.setData(std::make_shared<const std::vector<double>>(*values), Qt::green));
    EXPECT_TRUE(s.setData(values, Qt::red));
}

TEST(DesignKitGallery, Charts) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        std::vector<OrvikTrendPoint> pts;
        const double now[] = {120, 180, 160, 240, 300, 280, 350, 310, 420, 390};
        const double before[] = {100, 130, 170, 150, 210, 260, 240, 300, 280, 330};
        const char* days[] = {"1 Mar", "2 Mar", "3 Mar", "4 Mar", "5 Mar",
                              "6 Mar", "7 Mar", "8 Mar", "9 Mar", "10 Mar"};
        for (int i = 0; i < 10; ++i)
            pts.push_back({days[i], {now[i] * 1000, before[i] * 1000}, {{"Orders", QString::number(i * 3 + 4)}}, {}});
        const OrvikCompactTokens& t = compact(w);
        auto series = std::make_shared<const std::vector<OrvikChartSeries>>(
            std::vector<OrvikChartSeries>{{"This period", t.accent, false, true, {}, true, {6}},
                                          {"Previous period", t.inkFaint, true, false, {}, false, {}}});
        OrvikLineChartParams p;
        p.points = std::make_shared<const std::vector<OrvikTrendPoint>>(pts);
        p.series = series;
        p.bands = std::make_shared<const std::vector<OrvikChartBand>>(std::vector<OrvikChartBand>{{2.5, 4.5, "Lunch"}});
        p.tickLabel = [](double v) { return orvikShortNumber(v); };
        p.valueLabel = [](double v) { return QString("TSh %1").arg(v, 0, 'f', 0); };
        p.initialIndex = 6;
        col->addWidget(
            new OrvikChartHeadline({.figure = "TSh 3,120,000",
                                    .caption = QString("Sales, last 10 days"),
                                    .delta = OrvikStatDelta{.change = 0.18, .goodWhenUp = true},
                                    .totals = {{"Orders", "312", "orders"}, {"Average", "TSh 10,000", "avg"}}}));
        col->addWidget(new OrvikLineLegend(series, false));
        col->addWidget(new OrvikLineChart(p));
        OrvikLineChartParams empty;
        empty.height = 80;
        col->addWidget(new OrvikLineChart(empty));
        col->addWidget(new OrvikSparkline(
            std::make_shared<const std::vector<double>>(std::vector<double>{3, 5, 4, 8, 6, 9, 12}), t.accent, 36));
        return w;
    };
    expectDistinctShots(shootFamily("charts", build, 640));
    expectDistinctShots(shootFamily("charts", build, 640, "sw"));
}

}  // namespace

#include "charts/chart_headline.hpp"

namespace {

TEST(ChartHeadline, FigureAloneOrWrappedWithTotals) {
    OrvikChartHeadline alone({.figure = "TSh 1,234,567", .caption = QString("Sales this week")});
    EXPECT_NE(alone.findChild<QWidget*>("orvik.chartHeadline.figure"), nullptr);
    EXPECT_NE(alone.objectName(), "orvik.chartHeadline");

    OrvikChartHeadline withTotals({.figure = "TSh 1,234,567",
                                   .delta = OrvikStatDelta{.change = 0.12, .goodWhenUp = true},
                                   .totals = {{"Orders", "48", "orders"}, {"Average", "TSh 25,720", "average"}}});
    EXPECT_EQ(withTotals.objectName(), "orvik.chartHeadline");
    EXPECT_NE(withTotals.findChild<QWidget*>("orders"), nullptr);
    EXPECT_NE(withTotals.findChild<QWidget*>("stat.delta"), nullptr);
    const auto wide = withTotals.blockRects(2000);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[1].top() + wide[1].height(), wide[0].top() + wide[0].height());  // bottom-aligned
    EXPECT_EQ(wide[1].left(), wide[0].right() + 1 + 36);
    const auto narrow = withTotals.blockRects(200);
    EXPECT_EQ(narrow[1].left(), 0);
    EXPECT_GE(narrow[1].top(), narrow[0].bottom() + 10);
}

}  // namespace
