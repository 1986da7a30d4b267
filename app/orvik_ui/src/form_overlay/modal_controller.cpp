#include "form_overlay/modal_controller.hpp"

#include "orvik_ui/motion/motion.hpp"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace orvik_ui::form_overlay {

OrvikModalController::OrvikModalController(QObject* parent) : QObject(parent) {}

void OrvikModalController::setDirty(Reporter reporter, bool dirty, const OrvikGuardText& texts) {
    const bool before = this->dirty();
    auto it = std::find_if(dirtyReports_.begin(), dirtyReports_.end(),
                           [reporter](const auto& entry) { return entry.first == reporter; });
    if (dirty) {
        if (it != dirtyReports_.end())
            it->second = texts;
        else
            dirtyReports_.emplace_back(reporter, texts);
    } else if (it != dirtyReports_.end()) {
        dirtyReports_.erase(it);
    }
    if (before != this->dirty()) changedLater();
}

void OrvikModalController::setBusy(Reporter reporter, bool busy) {
    const bool before = this->busy();
    if (busy)
        busyReporters_.insert(reporter);
    else
        busyReporters_.erase(reporter);
    if (before != this->busy()) changedLater();
}

void OrvikModalController::setSaved() {
    if (saved_) return;
    saved_ = true;
    if (!disposed_) emit changed();
}

OrvikGuardText OrvikModalController::guardText() const {
    if (dirtyReports_.empty()) return {};
    return dirtyReports_.back().second;
}

void OrvikModalController::feelRefusal() {
    if (refusalFelt_) return;
    refusalFelt_ = true;
    clearRefusalLater();
    motion::OrvikFeedback::instance().error();
}

bool OrvikModalController::claimShake() {
    if (shakeClaimed_) return false;
    shakeClaimed_ = true;
    clearRefusalLater();
    return true;
}

void OrvikModalController::dispose() {
    disposed_ = true;
    dirtyReports_.clear();
    busyReporters_.clear();
}

void OrvikModalController::changedLater() {
    if (changePending_ || disposed_) return;
    changePending_ = true;
    QTimer::singleShot(0, this, [this] {
        changePending_ = false;
        if (!disposed_) emit changed();
    });
}

void OrvikModalController::clearRefusalLater() {
    if (clearPending_) return;
    clearPending_ = true;
    QTimer::singleShot(0, this, [this] {
        clearPending_ = false;
        refusalFelt_ = false;
        shakeClaimed_ = false;
    });
}

}  // namespace orvik_ui::form_overlay
