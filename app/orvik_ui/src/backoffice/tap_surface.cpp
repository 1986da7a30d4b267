#include "backoffice/tap_surface.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

namespace orvik_ui::backoffice {

OrvikTapSurface::OrvikTapSurface(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setAttribute(Qt::WA_Hover);
}

void OrvikTapSurface::hoverChanged(bool) { update(); }

void OrvikTapSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (onTap_ && rect().contains(e->position().toPoint())) onTap_();
}

void OrvikTapSurface::keyPressEvent(QKeyEvent* e) {
    if (onTap_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        onTap_();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OrvikTapSurface::enterEvent(QEnterEvent*) {
    if (hover_) return;
    hover_ = true;
    hoverChanged(true);
}

void OrvikTapSurface::leaveEvent(QEvent*) {
    if (!hover_) return;
    hover_ = false;
    hoverChanged(false);
}

}  // namespace orvik_ui::backoffice
