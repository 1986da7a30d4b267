#include "orvik_ui/motion.hpp"

#include "orvik_ui/scopes.hpp"
#include "orvik_ui/theme_host.hpp"

namespace orvik_ui {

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

OrvikFeedback& OrvikFeedback::instance() {
  static OrvikFeedback feedback;
  return feedback;
}

void OrvikFeedback::haptic(OrvikHaptic kind) {
  ++hapticCount_;
  last_ = kind;
}

void OrvikFeedback::error() {}

}  // namespace orvik_ui
