#include "form_overlay/grab_handle.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace orvik_ui::form_overlay {

OrvikGrabHandle::OrvikGrabHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.modal.handle"));
    setFixedHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
}

void OrvikGrabHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(foundation::withAlpha(foundation::compact(this).ink, 0.15));
    p.drawRoundedRect(QRectF((width() - 40) / 2.0, (height() - 4) / 2.0, 40, 4), 2, 2);
}

void OrvikGrabHandle::mousePressEvent(QMouseEvent* e) {
    dragging_ = true;
    distance_ = 0;
    speed_ = 0;
    lastY_ = e->globalPosition().y();
    lastTime_ = e->timestamp();
    e->accept();
}

void OrvikGrabHandle::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    const double y = e->globalPosition().y();
    const double dy = y - lastY_;
    distance_ += dy;
    const quint64 elapsed = e->timestamp() > lastTime_ ? e->timestamp() - lastTime_ : 0;
    speed_ = elapsed > 0 ? dy * 1000.0 / static_cast<double>(elapsed) : 0;
    lastY_ = y;
    lastTime_ = e->timestamp();
    e->accept();
}

void OrvikGrabHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_) return;
    dragging_ = false;
    const bool dismissing = distance_ > 60 || speed_ > 700;
    distance_ = 0;
    speed_ = 0;
    e->accept();
    if (!dismissing) return;
    if (auto* gate = OrvikModalGate::of(this)) gate->outside();
}

}  // namespace orvik_ui::form_overlay
