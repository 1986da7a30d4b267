#include "form_overlay/modal_gate.hpp"

#include "orvik_ui/form_overlay/confirm_dialog.hpp"
#include "form_overlay/modal_controller.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace orvik_ui::form_overlay {

using foundation::orvikText;

namespace {

// Transparent; a press on it is a tap outside the overlay's card.
class GateOutsideLayer : public QWidget {
  public:
    explicit GateOutsideLayer(OrvikModalGate* gate) : QWidget(gate), gate_(gate) {
        setObjectName(QStringLiteral("orvik.modal.outside"));
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        gate_->outside();
    }

  private:
    OrvikModalGate* gate_;
};

}  // namespace

OrvikModalGate::OrvikModalGate(OrvikModalDismiss dismiss, std::optional<OrvikModalSize> size, bool outsideTaps,
                               QWidget* parent)
    : QWidget(parent), dismiss_(dismiss), size_(size), controller_(new OrvikModalController(this)) {
    setObjectName(QStringLiteral("orvik.modal.gate"));
    setFocusPolicy(Qt::StrongFocus);
    if (outsideTaps) outside_ = new GateOutsideLayer(this);
    connect(controller_, &OrvikModalController::changed, this, [this] {
        ++rebuilds_;
        update();
    });
}

OrvikModalGate::~OrvikModalGate() { controller_->dispose(); }

void OrvikModalGate::setChild(QWidget* child) {
    child_ = child;
    if (!child_) return;
    child_->setParent(this);
    child_->setGeometry(rect());
    child_->show();
}

OrvikModalGate* OrvikModalGate::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* gate = qobject_cast<OrvikModalGate*>(const_cast<QWidget*>(w))) return gate;
    return nullptr;
}

OrvikModalController* OrvikModalGate::controllerOf(const QWidget* widget) {
    OrvikModalGate* gate = of(widget);
    return gate ? gate->controller() : nullptr;
}

std::optional<OrvikModalDismiss> OrvikModalGate::dismissOf(const QWidget* widget) {
    OrvikModalGate* gate = of(widget);
    if (!gate) return std::nullopt;
    return gate->dismiss();
}

bool OrvikModalGate::canPop() const {
    if (dismiss_ == OrvikModalDismiss::never) return false;
    if (controller_->busy()) return false;
    if (dismiss_ == OrvikModalDismiss::guardUnsaved || dismiss_ == OrvikModalDismiss::explicitOnly)
        return !controller_->dirty();
    return true;
}

void OrvikModalGate::requestClose(std::optional<QVariant> result) {
    if (canPop()) {
        pop(std::move(result));
        return;
    }
    held(std::move(result));
}

void OrvikModalGate::outside() {
    if (dismiss_ == OrvikModalDismiss::closable || dismiss_ == OrvikModalDismiss::guardUnsaved) requestClose();
}

void OrvikModalGate::pop(std::optional<QVariant> result) {
    if (pop_) pop_(std::move(result));
}

void OrvikModalGate::held(std::optional<QVariant> result) {
    if (dismiss_ == OrvikModalDismiss::never || controller_->busy() || asking_) return;
    if (dismiss_ != OrvikModalDismiss::guardUnsaved && dismiss_ != OrvikModalDismiss::explicitOnly) return;
    if (!controller_->dirty()) return;
    asking_ = true;
    emit askingChanged(true);
    const OrvikGuardText texts = controller_->guardText();
    const QString title = texts.title.value_or(orvik_ui::foundation::l10n(this).kitDiscardChanges());
    const QString message = texts.message.value_or(orvik_ui::foundation::l10n(this).kitUnsavedTypingLost());
    const QString stay = texts.stay.value_or(orvik_ui::foundation::l10n(this).kitKeepEditing());
    const QString leave = texts.leave.value_or(orvik_ui::foundation::l10n(this).kitDiscard());
    QPointer<OrvikModalGate> self(this);
    showOrvikConfirmDialog(
        this, title, message, leave,
        {.cancelLabel = stay, .confirmKey = QStringLiteral("orvik.modal.discard"), .destructive = texts.destructive},
        [self, result](bool confirmed) {
            if (!self) return;
            self->asking_ = false;
            emit self->askingChanged(false);
            if (confirmed) self->pop(result);
        });
}

void OrvikModalGate::resizeEvent(QResizeEvent*) {
    if (outside_) outside_->setGeometry(rect());
    if (child_) child_->setGeometry(rect());
}

void OrvikModalGate::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        requestClose();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Tab and Shift+Tab cycle inside the overlay instead of reaching the page beneath.
bool OrvikModalGate::focusNextPrevChild(bool next) {
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    if (chain.isEmpty()) return true;
    const int at = chain.indexOf(QApplication::focusWidget());
    int to = 0;
    if (at < 0)
        to = next ? 0 : static_cast<int>(chain.size()) - 1;
    else
        to = (at + (next ? 1 : -1) + static_cast<int>(chain.size())) % static_cast<int>(chain.size());
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace orvik_ui::form_overlay
