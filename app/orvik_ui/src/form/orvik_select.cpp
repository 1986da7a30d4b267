#include "form/orvik_select.hpp"

#include "form/field_trigger.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "kit/kit_popover.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::form {

using foundation::orvikText;

OrvikSelect::OrvikSelect(OrvikSelectSetup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    if (!setup_.key.isEmpty()) setObjectName(setup_.key);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

int OrvikSelect::listWidth(std::optional<double> room) {
    if (!room || !std::isfinite(*room)) return 260;
    return static_cast<int>(std::clamp(*room, 220.0, 480.0));
}

std::optional<QString> OrvikSelect::selectedLabel() const {
    for (const auto& [value, label] : setup_.options)
        if (setup_.value ? value == *setup_.value : !value.isValid()) return label;
    return std::nullopt;
}

OrvikFieldTrigger* OrvikSelect::fieldTrigger() const { return qobject_cast<OrvikFieldTrigger*>(trigger_); }

void OrvikSelect::setValue(const std::optional<QVariant>& value) {
    setup_.value = value;
    rebuild();
}

void OrvikSelect::setOptions(std::vector<OrvikSelectOption> options) {
    setup_.options = options;
    if (list_) list_->setOptions(std::move(options));
    rebuild();
}

void OrvikSelect::rebuild() {
    const auto label = selectedLabel();
    QWidget* custom = setup_.triggerBuilder ? setup_.triggerBuilder(label, open_) : nullptr;
    const OrvikFieldTriggerOptions standard{
        .text = label.value_or(setup_.placeholder.value_or(orvik_ui::foundation::l10n(this).kitSelectEllipsis())),
        .hasValue = label.has_value(),
        .enabled = isEnabledSelect(),
        .open = open_,
        .semanticLabel = setup_.placeholder.value_or(orvik_ui::foundation::l10n(this).kitSelect())};
    if (!custom && fieldTrigger()) {
        fieldTrigger()->setOptions(standard);
        return;
    }
    const bool hadFocus = trigger_ && trigger_->hasFocus();
    if (trigger_) trigger_->deleteLater();
    trigger_ = custom ? custom : new OrvikFieldTrigger(standard);
    trigger_->setObjectName(setup_.key.isEmpty() ? QStringLiteral("select.trigger") : setup_.key + ".trigger");
    trigger_->setFocusPolicy(isEnabledSelect() ? Qt::StrongFocus : Qt::NoFocus);
    trigger_->installEventFilter(this);
    layout()->addWidget(trigger_);
    setFocusProxy(trigger_);
    if (hadFocus) trigger_->setFocus();
}

bool OrvikSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trigger_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (open_)
                close();
            else
                open();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Down) {
                open();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrvikSelect::open() {
    if (open_ || !isEnabledSelect()) return;
    QPointer<OrvikSelect> self(this);
    auto onPick = [self](const QVariant& v) {
        if (self) self->pick(v);
    };
    if (foundation::isCompact(this)) {
        const QString title = orvikSelectSheetTitle(setup_.placeholder, setup_.options);
        const auto options = setup_.options;
        const auto value = setup_.value;
        form_overlay::showOrvikModal(
            this,
            [self, title, options, value, onPick](QWidget* gate) -> QWidget* {
                auto* list = new OrvikSelectOptions(options, value, onPick, std::nullopt, true);
                if (self) {
                    self->list_ = list;
                    self->sheetGate_ = gate;
                }
                auto* body = new QWidget;
                auto* l = new QVBoxLayout(body);
                l->setContentsMargins(12, 0, 12, 12);
                l->addWidget(list);
                return new form_overlay::OrvikModal(
                    {.title = title, .child = body, .secondary = compact::OrvikModalAction::none(), .padded = false},
                    gate);
            },
            {.dismiss = form_overlay::OrvikModalDismiss::closable, .size = form_overlay::OrvikModalSize::side});
        return;
    }
    const QWidget* window = this->window();
    const double room = window ? window->width() - mapTo(window, QPoint(0, 0)).x() - 8 : width();
    list_ = new OrvikSelectOptions(setup_.options, setup_.value, onPick,
                                   listWidth(std::max<double>(width(), 0) > 0 ? std::min<double>(width(), room) : room),
                                   false);
    popover_ = new kit::KitPopover(list_, this);
    popover_->setObjectName(QStringLiteral("select.popover"));
    connect(popover_, &kit::KitPopover::closed, this, [self] {
        if (!self) return;
        self->open_ = false;
        if (self->popover_) self->popover_->deleteLater();
        self->rebuild();
        if (self->trigger_) self->trigger_->setFocus(Qt::PopupFocusReason);
    });
    popover_->showBelow(trigger_, 4);
    open_ = true;
    rebuild();
}

void OrvikSelect::close() {
    if (popover_) popover_->hide();
    if (sheetGate_)
        if (auto* gate = qobject_cast<form_overlay::OrvikModalGate*>(sheetGate_.data())) gate->pop();
}

void OrvikSelect::pick(const QVariant& value) {
    close();
    if (setup_.onChanged) setup_.onChanged(value);
}

}  // namespace orvik_ui::form
