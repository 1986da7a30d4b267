#include "orvik_ui/motion/single_child_box.hpp"

#include <QPainter>

#include <cmath>

namespace orvik_ui::motion {

void OrvikTransformEffect::setTransform(const QTransform& t) {
    if (t == transform_) return;
    transform_ = t;
    updateBoundingRect();
    update();
}

QRectF OrvikTransformEffect::boundingRectFor(const QRectF& rect) const { return transform_.mapRect(rect).united(rect); }

void OrvikTransformEffect::draw(QPainter* painter) {
    if (transform_.isIdentity()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setTransform(transform_, true);
    painter->drawPixmap(offset, pm);
    painter->restore();
}

OrvikSingleChildBox::OrvikSingleChildBox(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    if (!child_) child_ = new QWidget;
    child_->setParent(this);
}

QSize OrvikSingleChildBox::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }
QSize OrvikSingleChildBox::minimumSizeHint() const { return child_ ? child_->minimumSizeHint() : QSize(); }
bool OrvikSingleChildBox::hasHeightForWidth() const { return child_ && child_->hasHeightForWidth(); }
int OrvikSingleChildBox::heightForWidth(int w) const { return child_ ? child_->heightForWidth(w) : -1; }

void OrvikSingleChildBox::resizeEvent(QResizeEvent*) { place(); }

void OrvikSingleChildBox::setChildOffset(QPointF offset) {
    if (offset == offset_) return;
    offset_ = offset;
    place();
}

void OrvikSingleChildBox::place() {
    if (!child_) return;
    child_->setGeometry(
        QRect(QPoint(static_cast<int>(std::lround(offset_.x())), static_cast<int>(std::lround(offset_.y()))), size()));
}

void OrvikSingleChildBox::setChildScale(double sx, double sy, QPointF anchor) {
    if (!child_) return;
    if (!effect_) {
        effect_ = new OrvikTransformEffect(child_);
        child_->setGraphicsEffect(effect_);
    }
    const QPointF pivot(anchor.x() * child_->width(), anchor.y() * child_->height());
    QTransform t;
    if (sx != 1 || sy != 1) {
        t.translate(pivot.x(), pivot.y());
        t.scale(sx, sy);
        t.translate(-pivot.x(), -pivot.y());
    }
    effect_->setTransform(t);
}

}  // namespace orvik_ui::motion
