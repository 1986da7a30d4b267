#include "above_keyboard/above_keyboard.hpp"

#include "orvik_ui/foundation/scopes.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>

#include <cmath>

namespace orvik_ui::above_keyboard {

namespace {
constexpr const char* kKeyboardInsetFact = "orvikKeyboardInset";
}  // namespace

AboveKeyboard::AboveKeyboard(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("orvik.aboveKeyboard"));
    // What lies below has the keyboard taken care of.
    setProperty(kKeyboardInsetFact, 0.0);
    if (child_) child_->setParent(this);
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this, [this] { follow(); });
    follow();
}

double AboveKeyboard::keyboardInsetOf(const QWidget* widget) {
    const QVariant fact = foundation::inheritedValue(widget, kKeyboardInsetFact);
    if (fact.isValid()) return fact.toDouble();
    const QInputMethod* im = QGuiApplication::inputMethod();
    return im->isVisible() ? im->keyboardRectangle().height() : 0.0;
}

void AboveKeyboard::follow() {
    // The inset that reaches this view is the one above it, not its own zero.
    const double inset = parentWidget() ? keyboardInsetOf(parentWidget()) : keyboardInsetOf(nullptr);
    if (inset == padding_) return;
    padding_ = inset;
    updateGeometry();
    resizeEvent(nullptr);
}

bool AboveKeyboard::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == foundation::kOrvikScopeChanged) follow();
    return QWidget::event(e);
}

void AboveKeyboard::resizeEvent(QResizeEvent*) {
    if (!child_) return;
    child_->setGeometry(0, 0, width(), std::max(0, height() - static_cast<int>(std::round(padding_))));
}

QSize AboveKeyboard::sizeHint() const {
    const QSize inner = child_ ? child_->sizeHint() : QSize();
    return inner + QSize(0, static_cast<int>(std::round(padding_)));
}

QSize AboveKeyboard::minimumSizeHint() const {
    const QSize inner = child_ ? child_->minimumSizeHint() : QSize();
    return inner.expandedTo(QSize(0, 0)) + QSize(0, static_cast<int>(std::round(padding_)));
}

}  // namespace orvik_ui::above_keyboard
