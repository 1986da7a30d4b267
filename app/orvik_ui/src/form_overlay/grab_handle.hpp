#pragma once
// The grab handle of a bottom sheet: a drag down asks the overlay to close.

#include <QElapsedTimer>
#include <QWidget>

namespace orvik_ui::form_overlay {

// A 40 by 4 bar centred in a strip 26 high. A drag of more than 60 pixels down, or a
// release moving down faster than 700 pixels a second, counts as a tap outside the
// overlay (OrvikModalGate::outside). The sheet does not follow the finger.
class OrvikGrabHandle : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikGrabHandle(QWidget* parent = nullptr);
    double distance() const { return distance_; }
    QSize sizeHint() const override { return QSize(40, 26); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    double distance_ = 0;
    double lastY_ = 0;
    quint64 lastTime_ = 0;
    double speed_ = 0;  // pixels per second, downwards positive, of the last movement
    bool dragging_ = false;
};

}  // namespace orvik_ui::form_overlay
