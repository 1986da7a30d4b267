#include "form_overlay/unsaved_changes.hpp"

#include "form_overlay/modal_controller.hpp"

namespace orvik_ui::form_overlay {

OrvikUnsavedChanges::OrvikUnsavedChanges(bool dirty, QWidget* child, OrvikGuardText texts, QWidget* parent)
    : OrvikModalReporter(child, parent), dirty_(dirty), texts_(std::move(texts)) {
    setObjectName(QStringLiteral("orvik.modal.unsaved"));
}

OrvikUnsavedChanges::~OrvikUnsavedChanges() { withdraw(); }

void OrvikUnsavedChanges::setDirty(bool dirty) {
    dirty_ = dirty;
    reportNow();
}

void OrvikUnsavedChanges::setTexts(const OrvikGuardText& texts) {
    texts_ = texts;
    reportNow();
}

void OrvikUnsavedChanges::report(OrvikModalController* controller, bool withdraw) {
    controller->setDirty(this, dirty_ && !withdraw, texts_);
}

}  // namespace orvik_ui::form_overlay
