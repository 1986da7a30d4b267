#include "backoffice/phone_record/phone_record_bar.hpp"

#include "compact/compact_icon_button.hpp"
#include "compact/line_text.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace orvik_ui::backoffice {

OrvikPhoneRecordBar::OrvikPhoneRecordBar(OrvikPhoneRecordBarOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.phoneRecord"));
    setFixedHeight(44 + 16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);
    foundation::watchOrvikTheme(this);
    attach();
}

OrvikPhoneRecordBar::~OrvikPhoneRecordBar() {
    if (!held_) return;
    QPointer<shell::OrvikPageHeaderClaim> claim = held_;
    const void* self = this;
    QTimer::singleShot(0, claim, [claim, self] {
        if (claim) claim->releasePhoneBars(self);
    });
}

void OrvikPhoneRecordBar::attach() {
    shell::OrvikPageChrome* chrome = shell::OrvikPageChrome::maybeOf(this);
    shell::OrvikPageHeaderClaim* claim = chrome ? chrome->claim() : nullptr;
    if (claim != held_) {
        if (held_) held_->releasePhoneBars(this);
        held_ = claim;
        if (held_) {
            QPointer<OrvikPhoneRecordBar> self = this;
            QTimer::singleShot(0, this, [self] {
                if (self && self->held_) self->held_->claimPhoneBars(self.data());
            });
        }
    }
    // The row: back (own, else the shell's), the title and the actions.
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget();
            w && std::find(options_.actions.begin(), options_.actions.end(), w) == options_.actions.end())
            w->deleteLater();
        delete item;
    }
    std::function<void()> back = options_.onBack;
    if (!back && chrome) back = chrome->onBack();
    if (back) {
        auto* button = new compact::CompactIconButton(icons::chevronLeft, orvik_ui::foundation::l10n(this).kitBack(),
                                                      back, false, false, 44);
        button->setObjectName(QStringLiteral("orvik.phoneRecord.back"));
        row->addWidget(button);
        row->addSpacing(12);
    }
    auto* title = new compact::OrvikLineText(options_.title, [](const QWidget* w) {
        return foundation::orvikType(w).px(16).withWeight(600).withColor(foundation::compact(w).ink);
    });
    title->setObjectName(QStringLiteral("orvik.phoneRecord.title"));
    row->addWidget(title, 1);
    for (QWidget* a : options_.actions) {
        row->addSpacing(10);
        row->addWidget(a);
    }
}

bool OrvikPhoneRecordBar::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) attach();
    if (e->type() == QEvent::Show && shell::OrvikPageChrome::maybeOf(this) &&
        shell::OrvikPageChrome::maybeOf(this)->claim() != held_)
        attach();
    return QWidget::event(e);
}

void OrvikPhoneRecordBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::compact(this).canvas);
}

}  // namespace orvik_ui::backoffice
