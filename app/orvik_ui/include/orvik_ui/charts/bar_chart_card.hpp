#pragma once
// A card with a small bar chart, one bar highlighted.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::charts {

// One column of a bar chart card.
struct ChartBar {
    QString label;
    double value = 0;
    QString valueLabel;
};

// The compact family's small column chart: a titled card, one bar per period.
class BarChartCard : public QWidget {
    Q_OBJECT
  public:
    BarChartCard(const QString& title, std::vector<ChartBar> bars, std::optional<int> highlighted = std::nullopt,
                 double chartHeight = 120, QWidget* parent = nullptr);

    // Each bar's share of the plot height: value / max, held to 0.08…1.
    static std::vector<double> heightFactors(const std::vector<ChartBar>& bars);
    // The given index, else the first largest value; none for no bars.
    static std::optional<int> highlightIndex(const std::vector<ChartBar>& bars, std::optional<int> given);

    std::optional<int> highlighted() const { return highlighted_; }
    // Bar i's rectangle in card coordinates (after layout).
    QRectF barRect(int i) const;
    QRectF plotRect() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString title_;
    std::vector<ChartBar> bars_;
    std::optional<int> highlighted_;
    double chartHeight_;
};

}  // namespace orvik_ui::charts
