#pragma once
// Paints the lines, bands, dots and labels of a line chart.

#include "charts/chart_data.hpp"
#include "orvik_ui/foundation/text_style.hpp"

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orvik_ui::charts {

using OrvikPointList = std::shared_ptr<const std::vector<OrvikTrendPoint>>;
using OrvikSeriesList = std::shared_ptr<const std::vector<OrvikChartSeries>>;
using OrvikBandList = std::shared_ptr<const std::vector<OrvikChartBand>>;

enum class OrvikTextAlign { left, center, right };

// Paints one line of text with its baseline at `baseline`; x is the left edge, the centre
// or the right edge by alignment.
void orvikChartText(QPainter& painter, const QString& text, const foundation::OrvikTextStyle& style, double baseline,
                    double x, OrvikTextAlign align = OrvikTextAlign::left);
// A dot with a 2-pixel ring of the surface colour.
void orvikChartDot(QPainter& painter, QPointF centre, const QColor& color, double radius, const QColor& surface);

// One paint pass of a line chart: bands, grid, axis labels, series, selection.
struct OrvikLinePainter {
    OrvikLineGeometry geometry{0, {}, QSizeF(), 1};
    OrvikPointList points;
    OrvikSeriesList series;
    std::vector<double> ticks;
    std::vector<QString> tickLabels;
    std::vector<int> xLabels;
    foundation::OrvikTextStyle axisStyle;
    OrvikBandList bands;
    foundation::OrvikTextStyle bandStyle;
    QColor bandColor, gridColor, surfaceColor, guideColor, markColor;
    std::optional<int> selected;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const OrvikLinePainter& old) const;
    // The positions series j is drawn through (points without a finite value are skipped).
    std::vector<QPointF> positionsOf(std::size_t j) const;
};

}  // namespace orvik_ui::charts
