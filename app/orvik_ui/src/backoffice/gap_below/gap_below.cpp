#include "backoffice/gap_below/gap_below.hpp"

#include <QEvent>

namespace orvik_ui::backoffice {

double orvikWithGap(double height, double gap) { return height > 0 ? height + gap : 0; }
double orvikGapChildMax(double maximum, double gap) { return std::max(0.0, maximum - gap); }

OrvikGapBelow::OrvikGapBelow(double gap, QWidget* child, QWidget* parent) : QWidget(parent), gap_(gap), child_(child) {
    if (child_) child_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OrvikGapBelow::setGap(double gap) {
    if (gap == gap_) return;
    gap_ = gap;
    updateGeometry();
}

int OrvikGapBelow::childHeight(int width) const {
    if (!child_ || child_->isHidden()) return 0;
    int h = child_->hasHeightForWidth() && width > 0 ? child_->heightForWidth(width) : child_->sizeHint().height();
    h = std::clamp(h, child_->minimumHeight(), child_->maximumHeight());
    return std::max(0, h);
}

QSize OrvikGapBelow::sizeHint() const {
    const QSize c = child_ ? child_->sizeHint() : QSize(0, 0);
    return QSize(std::max(0, c.width()), int(orvikWithGap(childHeight(width()), gap_)));
}

QSize OrvikGapBelow::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

bool OrvikGapBelow::hasHeightForWidth() const { return child_ && child_->hasHeightForWidth(); }

int OrvikGapBelow::heightForWidth(int width) const { return int(orvikWithGap(childHeight(width), gap_)); }

bool OrvikGapBelow::event(QEvent* e) {
    // The child asked for another size (a header lifting away): ask our parent too.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
}

void OrvikGapBelow::resizeEvent(QResizeEvent*) {
    if (!child_) return;
    const int h = std::min(childHeight(width()), int(orvikGapChildMax(height(), gap_)));
    child_->setGeometry(0, 0, width(), h);
}

}  // namespace orvik_ui::backoffice
