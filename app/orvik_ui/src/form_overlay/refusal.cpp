#include "form_overlay/refusal.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/motion/shake.hpp"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::form_overlay {

OrvikRefusal::OrvikRefusal(bool refused, QWidget* child, QWidget* parent)
    : QWidget(parent),
      refused_(refused),
      child_(child),
      controller_(std::make_unique<motion::OrvikShakeController>()),
      shake_(new motion::OrvikShake(controller_.get(), child, 6, std::chrono::milliseconds(300))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shake_);
    setFocusProxy(child);
    if (child) child->installEventFilter(this);
}

// The shake box places its child by hand, so a child that grows (an error line showing)
// is passed on to the layouts above.
bool OrvikRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ && event->type() == QEvent::LayoutRequest) {
        shake_->updateGeometry();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

// The shake view detaches from the controller as it goes, so it must go first.
OrvikRefusal::~OrvikRefusal() { delete shake_; }

void OrvikRefusal::setRefused(bool refused) {
    const bool turned = refused && !refused_;
    refused_ = refused;
    if (!turned) return;
    OrvikModalController* controller = OrvikModalGate::controllerOf(this);
    if (!controller) return;
    controller->feelRefusal();
    if (!controller->claimShake()) return;
    QPointer<OrvikRefusal> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->controller_->shake();
    });
}

}  // namespace orvik_ui::form_overlay
