#pragma once
// The bare switch whose knob slides when its owner passes a new value.

#include <QAbstractButton>

#include <functional>

class QVariantAnimation;

namespace orvik_ui::controls {

// The bare switch: a 46 × 28 track whose knob slides over 150 ms when the owner passes a
// new value. It never flips itself.
class OrvikToggle : public QAbstractButton {
    Q_OBJECT
  public:
    OrvikToggle(bool value, std::function<void(bool)> onChanged, const QString& label, const QString& key = {},
                QWidget* parent = nullptr);

    void setValue(bool value);
    bool value() const { return value_; }
    // 0 = off position, 1 = on position; in between while the knob moves.
    double knobPosition() const { return position_; }
    QColor trackColor() const;
    double trackOpacity() const { return isEnabled() ? 1.0 : 0.4; }
    QSize sizeHint() const override { return QSize(46, 28); }

    // Paints a switch track into box (46 × 28) at the knob position.
    static void paintTrack(QPainter& painter, const QRectF& box, const QColor& fill, double position, double opacity);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    bool value_;
    double position_;
    std::function<void(bool)> onChanged_;
    QVariantAnimation* anim_;
};

}  // namespace orvik_ui::controls
