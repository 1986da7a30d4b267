#include "form_overlay/modal_reporter.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace orvik_ui::form_overlay {

OrvikModalReporter::OrvikModalReporter(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
}

void OrvikModalReporter::reportNow() {
    OrvikModalController* now = OrvikModalGate::controllerOf(this);
    if (controller_ && controller_ != now) report(controller_, true);
    controller_ = now;
    if (now) report(now, false);
}

void OrvikModalReporter::withdraw() {
    if (controller_) report(controller_, true);
    controller_ = nullptr;
}

bool OrvikModalReporter::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) reportNow();
    return QWidget::event(e);
}

// Defined here, where the controller is a complete type (batched builds may not have it).
OrvikModalController* OrvikModalReporter::reportedTo() const { return controller_; }

}  // namespace orvik_ui::form_overlay
