#pragma once
// A small trend line without axes.

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <vector>

namespace orvik_ui::charts {

using OrvikValueList = std::shared_ptr<const std::vector<double>>;

// Where the sparkline's points land in a W × H box: scaled to the series' own range with a
// 4-pixel top and 6-pixel bottom margin.
std::vector<QPointF> orvikSparkPositions(const std::vector<double>& values, double width, double height);

class OrvikSparkline : public QWidget {
    Q_OBJECT
  public:
    OrvikSparkline(OrvikValueList values, QColor color, double height, QWidget* parent = nullptr);
    // Rebuilding repaints only for another list object or another colour.
    bool setData(OrvikValueList values, QColor color);
    int paints() const { return paints_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikValueList values_;
    QColor color_;
    double height_;
    int paints_ = 0;
};

}  // namespace orvik_ui::charts
