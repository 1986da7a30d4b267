#include "form_overlay/modal_footer.hpp"

#include "form_overlay/footer_buttons.hpp"
#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace orvik_ui::form_overlay {

using foundation::compact;
using foundation::orvikType;

OrvikModalFooter::OrvikModalFooter(OrvikModalFooterOptions options, QWidget* parent)
    : OrvikModalBusy(false, new QWidget, parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.modal.footer"));
    row_ = child();
    // The row is placed by hand; the reporter's layout only holds it.
    delete layout();
    row_->setParent(this);
    const bool lockedNow = options_.primary && options_.primary->busy;
    if (options_.quiet) {
        quiet_ = new OrvikModalQuietButton(*options_.quiet, !lockedNow, row_);
    } else if (options_.note) {
        note_ = new kit::KitText(
            *options_.note, [](const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkFaint); },
            row_);
        note_->setObjectName(QStringLiteral("orvik.modal.note"));
        note_->setWrap(true);
        note_->setMaxLines(2);
    }
    if (options_.secondary)
        secondary_ = new OrvikModalSecondaryButton(*options_.secondary, options_.small, !lockedNow, row_);
    if (options_.primary) primary_ = new OrvikModalPrimaryButton(*options_.primary, options_.small, false, false, row_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setBusy(locked());
}

QWidget* OrvikModalFooter::noteView() const { return note_; }

void OrvikModalFooter::setPrimary(const compact::OrvikModalAction& action) {
    if (!primary_) return;
    options_.primary = action;
    primary_->setAction(action);
    const bool enabled = !locked();
    if (secondary_) secondary_->setFooterEnabled(enabled);
    if (quiet_) quiet_->setFooterEnabled(enabled);
    setBusy(locked());
    place();
}

QWidget* OrvikModalFooter::start() const {
    if (quiet_) return quiet_;
    return note_;
}

bool OrvikModalFooter::locked() const { return (options_.primary && options_.primary->busy) || saved_; }

bool OrvikModalFooter::phone() const { return foundation::isCompact(this); }

int OrvikModalFooter::buttonHeight() const {
    if (options_.small) return 44;
    return phone() ? 56 : 52;
}

void OrvikModalFooter::follow() {
    OrvikModalController* controller = OrvikModalGate::controllerOf(this);
    if (controller == following_) return;
    if (following_) disconnect(following_, nullptr, this, nullptr);
    following_ = controller;
    if (!controller) return;
    connect(controller, &OrvikModalController::changed, this, [this] {
        if (following_) setSavedFlag(following_->saved());
    });
    setSavedFlag(controller->saved());
}

void OrvikModalFooter::setSavedFlag(bool saved) {
    if (saved_ == saved) return;
    saved_ = saved;
    if (primary_) primary_->setSaved(saved);
    const bool enabled = !locked();
    if (secondary_) secondary_->setFooterEnabled(enabled);
    if (quiet_) quiet_->setFooterEnabled(enabled);
    setBusy(locked());
}

bool OrvikModalFooter::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) follow();
    return OrvikModalBusy::event(e);
}

int OrvikModalFooter::heightForWidth(int) const {
    const int h = buttonHeight();
    const bool buttons = primary_ || secondary_;
    if (!phone()) return std::max(buttons ? h : 0, start() ? start()->sizeHint().height() : 0);
    int total = buttons ? h : 0;
    if (start()) total += start()->sizeHint().height() + (buttons ? 8 : 0);
    return total;
}

QSize OrvikModalFooter::sizeHint() const { return QSize(400, heightForWidth(400)); }

void OrvikModalFooter::resizeEvent(QResizeEvent*) { place(); }

void OrvikModalFooter::place() {
    row_->setGeometry(rect());
    const int W = width();
    const int h = buttonHeight();
    if (primary_) primary_->setButtonHeight(h);
    if (secondary_) secondary_->setButtonHeight(h);
    const bool buttons = primary_ || secondary_;
    if (phone()) {
        int y = 0;
        if (QWidget* s = start()) {
            const int sh = s->sizeHint().height();
            s->setGeometry(0, 0, std::min(W, s->sizeHint().width()), sh);
            y = sh + (buttons ? 8 : 0);
        }
        int x = 0;
        if (secondary_) {
            const int sw = primary_ ? std::min(secondary_->sizeHint().width(), W / 2) : secondary_->sizeHint().width();
            secondary_->setGeometry(0, y, std::min(sw, W), h);
            x = sw + 10;
        }
        if (primary_) {
            primary_->setExpand(true);
            primary_->setGeometry(x, y, std::max(0, W - x), h);
        }
        return;
    }
    const int room = std::max(0, W - 22);
    const int secondaryMax = primary_ ? static_cast<int>(room * 0.4) : room;
    const int primaryMax = secondary_ ? static_cast<int>(room * 0.6) : room;
    int right = W;
    if (primary_) {
        primary_->setExpand(false);
        const int pw = std::min(primaryMax, primary_->sizeHint().width());
        primary_->setGeometry(right - pw, (height() - h) / 2, pw, h);
        right -= pw + 10;
    }
    if (secondary_) {
        const int sw = std::min(secondaryMax, secondary_->sizeHint().width());
        secondary_->setGeometry(right - sw, (height() - h) / 2, sw, h);
        right -= sw + 12;
    }
    if (QWidget* s = start()) {
        const int sh = s->sizeHint().height();
        s->setGeometry(0, (height() - sh) / 2, std::max(0, std::min(right, s->sizeHint().width())), sh);
    }
}

}  // namespace orvik_ui::form_overlay
