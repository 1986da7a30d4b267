#pragma once
// The line chart view with its legend and hover tooltip.

#include "charts/line_painter.hpp"

#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::charts {

struct OrvikLineChartParams {
    OrvikPointList points = std::make_shared<const std::vector<OrvikTrendPoint>>();
    OrvikSeriesList series = std::make_shared<const std::vector<OrvikChartSeries>>();
    std::function<QString(double)> valueLabel = [](double v) { return QString::number(v); };
    std::function<QString(double)> tickLabel = [](double v) { return QString::number(v); };
    double height = 220;
    std::optional<int> initialIndex;
    QString emptyText = QStringLiteral("Nothing in this window.");
    OrvikPlotPadding padding{58, 14, 10, 26};
    std::optional<int> labelEvery;
    bool labelsFromStart = false;
    OrvikBandList bands = std::make_shared<const std::vector<OrvikChartBand>>();
    double tooltipWidth = 212;
};

struct OrvikTooltipRow {
    QString label;
    QString value;
    std::optional<std::size_t> series;  // none for an extras row
};

// The tooltip's rows for point `index`: a row per series with a value, the point's
// extras right after the first; nothing when no series has a value there.
std::vector<OrvikTooltipRow> orvikTooltipRows(const OrvikTrendPoint& point, int index,
                                              const std::vector<OrvikChartSeries>& series,
                                              const std::function<QString(double)>& valueLabel);
// Top-left of a w × h tooltip beside the guide at x.
QPointF orvikTooltipPlacement(double x, const QRectF& plot, QSizeF chart, QSizeF tooltip);

class OrvikLineTooltip;

// The trend chart of dashboards and reports with a selection that follows the pointer.
class OrvikLineChart : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikLineChart(OrvikLineChartParams params, QWidget* parent = nullptr);

    void setParams(OrvikLineChartParams params);
    const OrvikLineChartParams& params() const { return params_; }
    std::optional<int> selected() const { return selected_; }
    void select(std::optional<int> index);
    bool isEmptyChart() const;
    double plotLeftPadding() const;
    OrvikLineGeometry geometry() const;
    OrvikLinePainter painter() const;
    int rebuilds() const { return rebuilds_; }
    OrvikLineTooltip* tooltip() const { return tooltip_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    friend class OrvikLinePlot;
    void refreshTooltip();
    OrvikLineChartParams params_;
    std::optional<int> selected_;
    QWidget* plot_;
    OrvikLineTooltip* tooltip_;
    int rebuilds_ = 0;
};

class OrvikLineTooltip : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikLineTooltip(QWidget* parent = nullptr);
    void setContent(const OrvikTrendPoint* point, int index, const std::vector<OrvikChartSeries>* series,
                    std::function<QString(double)> valueLabel, double minWidth, double maxWidth);
    const std::vector<OrvikTooltipRow>& rows() const { return rows_; }
    QSizeF bubbleSize() const;
    QColor bubbleColor() const;
    QColor textColor() const;
    // The marker colour of a series row (the text colour for dashed or ink-coloured series).
    QColor markerColor(std::size_t series) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString title_;
    std::vector<OrvikTooltipRow> rows_;
    const std::vector<OrvikChartSeries>* series_ = nullptr;
    double minWidth_ = 0, maxWidth_ = 0;
};

// The chart's legend: one pill per series with its stroke mark.
class OrvikLineLegend : public QWidget {
    Q_OBJECT
  public:
    OrvikLineLegend(OrvikSeriesList series, bool compact, QWidget* parent = nullptr);
    std::vector<QRectF> entryRects(double width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

    static void paintStrokeMark(QPainter& painter, const QRectF& box, const QColor& color, bool dashed);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikSeriesList series_;
    bool compact_;
};

}  // namespace orvik_ui::charts
