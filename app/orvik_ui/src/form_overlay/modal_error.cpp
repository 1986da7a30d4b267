#include "form_overlay/modal_error.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::form_overlay {

using foundation::compact;
using foundation::OrvikTextStyle;

namespace {
constexpr double kErrorPadX = 12, kErrorPadY = 10, kErrorIcon = 16, kErrorGap = 8;

OrvikTextStyle modalErrorStyle(const QWidget* w) {
    return foundation::orvikType(w).px(13).withWeight(600).withHeight(1.4).withColor(compact(w).bad);
}
}  // namespace

OrvikModalError::OrvikModalError(const QString& message, QWidget* parent) : QWidget(parent), message_(message) {
    setObjectName(QStringLiteral("orvik.modal.error"));
    setAccessibleName(message);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    foundation::watchOrvikTheme(this);
}

void OrvikModalError::setMessage(const QString& message) {
    if (message == message_) return;
    message_ = message;
    setAccessibleName(message);
    updateGeometry();
    update();
    if (auto* controller = OrvikModalGate::controllerOf(this)) controller->feelRefusal();
}

double OrvikModalError::fade() const { return fade_ ? motion::easeOutCubic(fade_->value()) : 0; }

void OrvikModalError::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (started_) return;
    started_ = true;
    fade_ = new motion::OrvikAnimationController(120, this);
    connect(fade_, &motion::OrvikAnimationController::ticked, this, qOverload<>(&QWidget::update));
    if (motion::OrvikMotion::reduced(this))
        fade_->setValue(1);
    else
        fade_->forward(0);
    if (auto* controller = OrvikModalGate::controllerOf(this)) controller->feelRefusal();
}

QRectF OrvikModalError::textRect(double width) const {
    const double left = kErrorPadX + kErrorIcon + kErrorGap;
    const double textWidth = std::max(1.0, width - left - kErrorPadX);
    const QFontMetricsF fm(modalErrorStyle(this).font());
    const QRectF bounds = fm.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, message_);
    const int lines = std::max(1, static_cast<int>(std::ceil(bounds.height() / fm.lineSpacing() - 0.01)));
    return QRectF(left, kErrorPadY, textWidth, lines * modalErrorStyle(this).lineHeight());
}

int OrvikModalError::heightForWidth(int w) const {
    return static_cast<int>(std::ceil(textRect(w).height() + 2 * kErrorPadY));
}

QSize OrvikModalError::sizeHint() const { return QSize(320, heightForWidth(320)); }

void OrvikModalError::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(fade());
    const auto& tokens = compact(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(box, tokens.badTint);
    const QRectF text = textRect(width());
    const OrvikTextStyle style = modalErrorStyle(this);
    const double iconTop = kErrorPadY + (style.lineHeight() - kErrorIcon) / 2;
    foundation::paintIcon(p, QRectF(kErrorPadX, iconTop, kErrorIcon, kErrorIcon), icons::circleAlert, kErrorIcon,
                          tokens.bad);
    p.setFont(style.font());
    p.setPen(tokens.bad);
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, message_);
}

}  // namespace orvik_ui::form_overlay
