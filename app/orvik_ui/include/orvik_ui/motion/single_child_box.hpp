#pragma once
// A box around one child and the transform effect it draws that child through.

#include <QGraphicsEffect>
#include <QTransform>
#include <QWidget>

namespace orvik_ui::motion {

// Draws its widget through a transform (scales about an anchor); hit testing stays with
// the untransformed geometry, which the small scales of the kit make invisible.
class OrvikTransformEffect : public QGraphicsEffect {
    Q_OBJECT
  public:
    explicit OrvikTransformEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void setTransform(const QTransform& t);
    const QTransform& transform() const { return transform_; }
    QRectF boundingRectFor(const QRectF& rect) const override;

  protected:
    void draw(QPainter* painter) override;

  private:
    QTransform transform_;
};

// A box that holds one child filling it, optionally shifted; the base of the wrappers.
class OrvikSingleChildBox : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikSingleChildBox(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void setChildOffset(QPointF offset);
    QPointF childOffset() const { return offset_; }
    // Scales the child by (sx, sy) about an anchor given in fractions of its size.
    void setChildScale(double sx, double sy, QPointF anchor);

  private:
    void place();
    QWidget* child_;
    QPointF offset_;
    OrvikTransformEffect* effect_ = nullptr;
};

}  // namespace orvik_ui::motion
