#pragma once
// Reduced motion, modal timings and haptic feedback requests.

#include <QWidget>

#include <chrono>

namespace orvik_ui::motion {

// Whether effects should be skipped: the nearest motion scope, else the platform setting.
struct OrvikMotion {
    static bool reduced(const QWidget* widget);
    static std::chrono::milliseconds of(const QWidget* widget, std::chrono::milliseconds d);
};

struct OrvikModalMotion {
    static std::chrono::milliseconds duration(const QWidget* widget, bool phone = false);
    // The modal card's entry and exit at animation value t (0..1); `forward` while opening.
    static double cardOpacity(double t, bool forward);
    static double cardScale(double t, bool forward);
};

enum class OrvikHaptic { tick, commit, success, error };

// Haptics and sounds. The desktop has neither, so requests are counted (for tests) and
// otherwise do nothing.
class OrvikFeedback {
  public:
    static OrvikFeedback& instance();
    void haptic(OrvikHaptic kind);
    void error();
    int hapticCount() const { return hapticCount_; }
    OrvikHaptic lastHaptic() const { return last_; }

  private:
    int hapticCount_ = 0;
    OrvikHaptic last_ = OrvikHaptic::tick;
};

}  // namespace orvik_ui::motion
