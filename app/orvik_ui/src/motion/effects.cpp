#include "orvik_ui/motion/grow_in.hpp"
#include "orvik_ui/motion/pop.hpp"
#include "orvik_ui/motion/shake.hpp"
#include "motion/wash.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik_ui::motion {

using foundation::compact;
using foundation::lerpColor;
using foundation::OrvikCompactTokens;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

// ---- shake

void OrvikShakeController::shake() {
    if (attached_) attached_->shakeNow();
}

OrvikShake::OrvikShake(OrvikShakeController* controller, QWidget* child, double amplitude,
                       std::chrono::milliseconds duration, QWidget* parent)
    : OrvikSingleChildBox(child, parent),
      amplitude_(amplitude),
      run_(new OrvikAnimationController(static_cast<int>(duration.count()), this)) {
    connect(run_, &OrvikAnimationController::ticked, this, [this] { setChildOffset(QPointF(offset(), 0)); });
    attach(controller);
}

OrvikShake::~OrvikShake() { detach(controller_); }

void OrvikShake::attach(OrvikShakeController* c) {
    controller_ = c;
    if (c) c->attached_ = this;
}

void OrvikShake::detach(OrvikShakeController* c) {
    if (c && c->attached_ == this) c->attached_ = nullptr;
}

void OrvikShake::rebuild(OrvikShakeController* controller, double amplitude, std::chrono::milliseconds duration) {
    if (controller != controller_) {
        detach(controller_);
        attach(controller);
    }
    amplitude_ = amplitude;
    run_->setDuration(static_cast<int>(duration.count()));
}

double OrvikShake::displacement(double amplitude, double t) {
    if (t <= 0 || t >= 1) return 0;
    return amplitude * (1 - t) * std::sin(6 * std::numbers::pi * t);
}

double OrvikShake::offset() const { return displacement(amplitude_, run_->value()); }

void OrvikShake::shakeNow() {
    if (OrvikMotion::reduced(this)) return;
    run_->forward(0);
}

// ---- pop

OrvikPop::OrvikPop(QWidget* child, QVariant value, Options options, QWidget* parent)
    : OrvikSingleChildBox(child, parent),
      value_(std::move(value)),
      options_(std::move(options)),
      run_(new OrvikAnimationController(static_cast<int>(options_.duration.count()), this, 1.0)) {
    connect(run_, &OrvikAnimationController::ticked, this, [this] {
        const double s = scale();
        setChildScale(s, s, options_.alignment);
    });
}

double OrvikPop::popScale(double start, double t) {
    return start + (1 - start) * cubicBezierEase(0.3, 1.3, 0.5, 1.0, t);
}

double OrvikPop::scale() const { return popScale(start_, run_->value()); }

void OrvikPop::showEvent(QShowEvent* e) {
    OrvikSingleChildBox::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (options_.popOnShow) pop(0.6);
}

void OrvikPop::setValue(const QVariant& value) {
    const QVariant old = value_;
    value_ = value;
    if (old == value) return;
    if (!options_.when || options_.when(old, value)) pop(0.85);
}

void OrvikPop::pop(double start) {
    if (OrvikMotion::reduced(this)) return;
    start_ = start;
    run_->forward(0);
}

// ---- wash

OrvikWash::OrvikWash(QWidget* child, QVariant value, std::chrono::milliseconds duration, double borderRadius,
                     QWidget* parent)
    : OrvikSingleChildBox(child, parent),
      value_(std::move(value)),
      duration_(duration),
      radius_(borderRadius),
      fade_(new OrvikAnimationController(static_cast<int>(duration.count()), this, 0.0)) {
    connect(fade_, &OrvikAnimationController::ticked, this, [this] { QWidget::update(); });
    watchOrvikTheme(this);
}

double OrvikWash::washValue() const { return fade_->value(); }

QColor OrvikWash::washColor() const {
    const OrvikCompactTokens& t = compact(this);
    return withAlpha(lerpColor(t.sunken, t.ink, 0.05), 1.0);
}

void OrvikWash::setValue(const QVariant& value) {
    const bool changed = value != value_;
    value_ = value;
    if (!changed || OrvikMotion::reduced(this)) return;
    fade_->setValue(1);
    fade_->animateTo(0, static_cast<int>(duration_.count()));
}

void OrvikWash::paintEvent(QPaintEvent*) {
    const double v = fade_->value();
    if (v <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = washColor();
    c.setAlphaF(static_cast<float>(c.alphaF() * v));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.fillPath(path, c);
}

// ---- grow-in

OrvikGrowIn::OrvikGrowIn(QWidget* child, bool play, std::chrono::milliseconds delay, QPointF alignment, QWidget* parent)
    : OrvikSingleChildBox(child, parent),
      play_(play),
      delay_(delay),
      alignment_(alignment),
      run_(new OrvikAnimationController(300 + static_cast<int>(delay.count()), this, 1.0)) {
    connect(run_, &OrvikAnimationController::ticked, this, [this] { apply(); });
}

std::chrono::milliseconds OrvikGrowIn::staggered(int index) {
    return std::chrono::milliseconds(30 * std::min(index, 4));
}

double OrvikGrowIn::growScale(double t, double d) {
    if (t >= 1) return 1;
    const double p = std::clamp((t - d) / (1 - d), 0.0, 1.0);
    return std::max(easeOutCubic(p), 0.001);
}

int OrvikGrowIn::runDuration() const { return run_->duration(); }

double OrvikGrowIn::verticalScale() const {
    return growScale(run_->value(), static_cast<double>(delay_.count()) / run_->duration());
}

void OrvikGrowIn::apply() { setChildScale(1, verticalScale(), alignment_); }

void OrvikGrowIn::showEvent(QShowEvent* e) {
    OrvikSingleChildBox::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (play_ && !OrvikMotion::reduced(this)) run_->forward(0);
}

void OrvikGrowIn::setPlay(bool play) {
    const bool turnedOn = play && !play_;
    play_ = play;
    if (turnedOn && !OrvikMotion::reduced(this)) run_->forward(0);
}

}  // namespace orvik_ui::motion
