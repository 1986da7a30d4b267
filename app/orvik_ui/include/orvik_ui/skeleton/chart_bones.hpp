#pragma once
// Placeholders of a line chart and of a sparkline.

#include <QPainterPath>
#include <QWidget>

namespace orvik_ui::skeleton {

// A line chart's placeholder: five grid lines and a soft wave.
class OrvikChartBone : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikChartBone(QWidget* parent = nullptr);
    static QPainterPath wavePath(QSizeF size);
    static void paintBone(QPainter& painter, const QWidget* view, const QRectF& area);

  protected:
    void paintEvent(QPaintEvent*) override;
};

class OrvikSparklineBone : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSparklineBone(double height, QWidget* parent = nullptr);
    static QRectF barRect(QSizeF size);

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvik_ui::skeleton
