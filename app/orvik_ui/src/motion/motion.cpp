#include "orvik_ui/motion/motion.hpp"

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/curves.hpp"

#include <algorithm>

namespace orvik_ui::motion {

using foundation::inheritedValue;
using foundation::OrvikThemeHost;

bool OrvikMotion::reduced(const QWidget* widget) {
    const QVariant v = inheritedValue(widget, "orvikReducedMotion");
    if (v.isValid()) return v.toBool();
    return OrvikThemeHost::of(widget).reducedMotion();
}

std::chrono::milliseconds OrvikMotion::of(const QWidget* widget, std::chrono::milliseconds d) {
    return reduced(widget) ? std::chrono::milliseconds(0) : d;
}

std::chrono::milliseconds OrvikModalMotion::duration(const QWidget* widget, bool phone) {
    return OrvikMotion::of(widget, std::chrono::milliseconds(phone ? 300 : 200));
}

namespace {
double interval(double t, double begin, double end) { return std::clamp((t - begin) / (end - begin), 0.0, 1.0); }
}  // namespace

double OrvikModalMotion::cardOpacity(double t, bool forward) {
    return forward ? easeOutCubic(interval(t, 0, 0.6)) : easeInCubic(interval(t, 0.25, 1));
}

double OrvikModalMotion::cardScale(double t, bool forward) {
    const double c = forward ? easeOutCubic(interval(t, 0, 1)) : easeInCubic(interval(t, 0.25, 1));
    return 0.96 + 0.04 * c;
}

OrvikFeedback& OrvikFeedback::instance() {
    static OrvikFeedback feedback;
    return feedback;
}

void OrvikFeedback::haptic(OrvikHaptic kind) {
    ++hapticCount_;
    last_ = kind;
}

void OrvikFeedback::error() { haptic(OrvikHaptic::error); }

void OrvikFeedback::success() { haptic(OrvikHaptic::success); }

void OrvikFeedback::scanFound() {
    haptic(OrvikHaptic::tick);
    sound(OrvikSound::scanFound);
}

void OrvikFeedback::scanNotFound() {
    haptic(OrvikHaptic::error);
    sound(OrvikSound::scanNotFound);
}

void OrvikFeedback::onlineOrder() {
    haptic(OrvikHaptic::success);
    sound(OrvikSound::onlineOrder);
}

void OrvikFeedback::sound(OrvikSound kind) {
    if (kind != OrvikSound::onlineOrder && !scanSoundsEnabled_) return;
    if (!player_) return;
    // A sound that cannot play is dropped: feedback never stops the work it accompanies.
    try {
        player_->play(kind);
    } catch (...) {
    }
}

QString toString(OrvikSound sound) {
    switch (sound) {
        case OrvikSound::scanFound:
            return QStringLiteral("scanFound");
        case OrvikSound::scanNotFound:
            return QStringLiteral("scanNotFound");
        case OrvikSound::onlineOrder:
            return QStringLiteral("onlineOrder");
    }
    return {};
}

}  // namespace orvik_ui::motion
