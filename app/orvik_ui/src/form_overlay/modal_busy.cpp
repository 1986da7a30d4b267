#include "form_overlay/modal_busy.hpp"

#include "form_overlay/modal_controller.hpp"

namespace orvik_ui::form_overlay {

OrvikModalBusy::OrvikModalBusy(bool busy, QWidget* child, QWidget* parent)
    : OrvikModalReporter(child, parent), busy_(busy) {}

OrvikModalBusy::~OrvikModalBusy() { withdraw(); }

void OrvikModalBusy::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    reportNow();
}

void OrvikModalBusy::report(OrvikModalController* controller, bool withdraw) {
    controller->setBusy(this, busy_ && !withdraw);
}

}  // namespace orvik_ui::form_overlay
