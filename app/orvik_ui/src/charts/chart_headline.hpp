#pragma once
// The big figure above a chart with its change chip and side totals.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::charts {

struct OrvikChartTotal {
    QString label;
    QString value;
    QString key;
};

struct OrvikChartHeadlineParams {
    QString figure;
    std::optional<QString> caption;
    std::optional<OrvikStatDelta> delta;
    std::vector<OrvikChartTotal> totals;
    double figureSize = 30;
    double totalsSpacing = 36;
    double deltaGap = 10;
};

// The big figure above a chart, with its change chip and side totals that wrap below it
// on narrow widths.
class OrvikChartHeadline : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikChartHeadline(OrvikChartHeadlineParams params, QWidget* parent = nullptr);
    // Top-left corners of the figure block and each total for a width (bottom-aligned per run).
    std::vector<QRect> blockRects(int width) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    OrvikChartHeadlineParams params_;
    std::vector<QWidget*> blocks_;
};

}  // namespace orvik_ui::charts
