#pragma once
// Chart axes, series and line geometry, without views.

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QPainter;

namespace orvik_ui::charts {

struct OrvikTrendPoint {
    QString label;
    std::vector<double> values;  // by series position; NaN, infinities or a short list: no value
    std::vector<std::pair<QString, QString>> extras;
    std::optional<QString> title;

    std::optional<double> valueAt(std::size_t series) const;
};

struct OrvikChartSeries {
    QString label;
    QColor color;
    bool dashed = false;
    bool fill = false;
    std::function<std::optional<QString>(int)> labelAt;
    bool endDot = false;
    std::set<int> marks;

    QString labelFor(int index) const;
};

struct OrvikChartBand {
    double from = 0;
    double to = 0;
    QString label;
};

struct OrvikNiceAxis {
    double max;
    double step;
};

struct OrvikHeadroomAxis {
    double max;
    double step;
    std::vector<double> ticks;
};

// A scale of roughly four "nice" steps covering x.
OrvikNiceAxis orvikNiceAxis(double x);
// The line chart's scale: at least 15 % headroom, rounded up to half a step; the top
// carries no tick.
OrvikHeadroomAxis orvikHeadroomAxis(double x);

// The largest finite value of a chart, never below 0.
double orvikChartMax(const std::vector<OrvikTrendPoint>& points);

struct OrvikPlotPadding {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Where points and values land in a chart of a given size.
struct OrvikLineGeometry {
    QSizeF size;
    int count = 0;
    double max = 1;
    QRectF rect;

    OrvikLineGeometry(int count, const OrvikPlotPadding& padding, QSizeF size, double max);
    double x(double i) const;
    double y(double v) const;
    int indexAt(double x) const;
};

// Monotone cubic through the positions (x strictly increasing); never overshoots the data.
QPainterPath orvikSmoothPath(const std::vector<QPointF>& positions);
// 4 drawn, 4 left out, measured along each contour.
QPainterPath orvikDash(const QPainterPath& path);
// The area under the curve down to the baseline, fading from 14 % to nothing.
void orvikPaintFill(QPainter& painter, const QPainterPath& curve, const std::vector<QPointF>& positions,
                    const QColor& color, double baseline);

// Which horizontal-axis labels are drawn so that none collide; widths are the measured
// label widths in point order.
std::vector<int> orvikXLabels(const std::vector<double>& labelWidths, double plotWidth, std::optional<int> labelEvery,
                              bool labelsFromStart);

}  // namespace orvik_ui::charts
