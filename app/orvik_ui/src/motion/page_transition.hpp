#pragma once
// The desktop page transition: pushed pages fade in, popped ones out.

#include <chrono>
#include <functional>

class QWidget;

namespace orvik_ui::motion {

// The desktop page transition: a pushed page fades in, a popped one fades out; the page
// below never moves.
class OrvikFadePageTransitionsBuilder {
  public:
    static std::chrono::milliseconds duration() { return std::chrono::milliseconds(150); }
    // Opacity at animation value t (0..1): ease-out cubic in, ease-in cubic back.
    static double opacityAt(double t, bool forward);
    // Runs the fade on `page`; under reduced motion the page shows (or goes) at once.
    // `done` runs when the transition ends. Returns whether an animation was started.
    static bool run(QWidget* page, bool forward, std::function<void()> done = {});
};

}  // namespace orvik_ui::motion
