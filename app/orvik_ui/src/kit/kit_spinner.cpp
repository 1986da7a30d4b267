#include "orvik_ui/kit/kit_spinner.hpp"

#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QPainter>
#include <QTimerEvent>

namespace orvik_ui::kit {

using foundation::orvik;
using foundation::watchOrvikTheme;
using motion::OrvikMotion;

KitSpinner::KitSpinner(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Loading"));
    setFixedSize(18, 18);
    watchOrvikTheme(this);
}

void KitSpinner::paintArc(QPainter& p, const QRectF& box, const QColor& color, int angle) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max(1.5, box.width() / 9));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const double inset = pen.widthF() / 2;
    p.drawArc(box.adjusted(inset, inset, -inset, -inset), -angle * 16, 270 * 16);
    p.restore();
}

void KitSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintArc(p, QRectF(rect()), orvik(this).colors.mutedForeground, angle_);
}

void KitSpinner::showEvent(QShowEvent*) {
    if (!timer_) timer_ = startTimer(16);
}

void KitSpinner::hideEvent(QHideEvent*) {
    if (timer_) killTimer(timer_);
    timer_ = 0;
}

void KitSpinner::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_) return;
    if (OrvikMotion::reduced(this)) return;
    angle_ = (angle_ + 6) % 360;
    update();
}

}  // namespace orvik_ui::kit
