#include "orvik_ui/motion/animation_controller.hpp"

#include <QVariantAnimation>

#include <cmath>

namespace orvik_ui::motion {

OrvikAnimationController::OrvikAnimationController(int durationMs, QObject* parent, double initial)
    : QObject(parent), value_(initial), duration_(durationMs), anim_(new QVariantAnimation(this)) {
    anim_->setEasingCurve(QEasingCurve::Linear);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        value_ = v.toDouble();
        emit ticked(value_);
    });
}

bool OrvikAnimationController::isAnimating() const { return anim_->state() == QAbstractAnimation::Running; }

void OrvikAnimationController::setValue(double v) {
    anim_->stop();
    value_ = v;
    emit ticked(value_);
}

void OrvikAnimationController::stop() { anim_->stop(); }

void OrvikAnimationController::runTo(double target, int fullDurationMs, bool proportional) {
    anim_->stop();
    const double distance = std::abs(target - value_);
    const int ms = proportional ? static_cast<int>(std::lround(fullDurationMs * distance)) : fullDurationMs;
    if (ms <= 0 || distance == 0) {
        setValue(target);
        return;
    }
    anim_->setDuration(ms);
    anim_->setStartValue(value_);
    anim_->setEndValue(target);
    anim_->start();
}

void OrvikAnimationController::forward(double from) {
    if (from >= 0) {
        anim_->stop();
        value_ = from;
        emit ticked(value_);
    }
    runTo(1.0, duration_, true);
}

void OrvikAnimationController::reverse() { runTo(0.0, reverseDuration_ >= 0 ? reverseDuration_ : duration_, true); }

void OrvikAnimationController::animateTo(double target, int ms) { runTo(target, ms, false); }

}  // namespace orvik_ui::motion
