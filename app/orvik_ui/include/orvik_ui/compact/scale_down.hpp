#pragma once
// A box that shows its child at its natural size, scaled down when the width is short.

#include <QWidget>

namespace orvik_ui::motion {
class OrvikTransformEffect;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// Shows its child at its natural size, scaled down as a whole when the width is short.
class OrvikScaleDown : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikScaleDown(QWidget* child, QWidget* parent = nullptr);
    double scale() const { return scale_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    QWidget* child_;
    motion::OrvikTransformEffect* effect_;
    double scale_ = 1;
};

}  // namespace orvik_ui::compact
