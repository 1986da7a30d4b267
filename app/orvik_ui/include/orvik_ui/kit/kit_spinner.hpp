#pragma once
// The kit's turning ring.

#include <QColor>
#include <QWidget>

namespace orvik_ui::kit {

// A turning three-quarter ring; still under reduced motion.
class KitSpinner : public QWidget {
    Q_OBJECT
  public:
    explicit KitSpinner(QWidget* parent = nullptr);
    static void paintArc(QPainter& painter, const QRectF& box, const QColor& color, int angle);
    int angle() const { return angle_; }
    QSize sizeHint() const override { return QSize(18, 18); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    int timer_ = 0;
    int angle_ = 0;
};

}  // namespace orvik_ui::kit
