#include "window_frame/drag_area.hpp"

#include "orvik_ui/window_frame/window_channel.hpp"
#include "orvik_ui/window_frame/window_controls.hpp"
#include "window_frame/window_frame.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvik_ui::window_frame {

OrvikWindowDragArea::OrvikWindowDragArea(QWidget* child, OrvikWindowControls* controls, QWidget* parent)
    : QWidget(parent), own_(controls) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
}

OrvikWindowControls* OrvikWindowDragArea::controls() const { return own_ ? own_ : OrvikWindowFrame::controlsOf(this); }

void OrvikWindowDragArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // Only window controls offer the system menu; the host channel has none.
        if (OrvikWindowControls* c = controls()) c->showSystemMenu();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = e->position().toPoint();
}

void OrvikWindowDragArea::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed_ || dragging_) return;
    if ((e->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    if (OrvikWindowControls* c = controls())
        c->startDrag();
    else
        OrvikWindowChannel::instance().invoke(QStringLiteral("startDrag"));
}

void OrvikWindowDragArea::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = false;
    dragging_ = false;
}

void OrvikWindowDragArea::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (OrvikWindowControls* c = controls())
        c->toggleMaximize();
    else
        OrvikWindowChannel::instance().invoke(QStringLiteral("toggleZoom"));
}

}  // namespace orvik_ui::window_frame
