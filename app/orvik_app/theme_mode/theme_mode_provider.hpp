#pragma once
// The theme mode as a notifier provider: the app shell's theme button and the cloud monitor's
// call cycle() on it.

#include "providers/provider.hpp"
#include "theme_mode/theme_mode_controller.hpp"

namespace orvik_app::theme_mode {

class ThemeModeNotifier : public providers::Notifier<ThemeMode> {
  public:
    ThemeMode build() override { return ThemeModeController::build(); }
    // Moves to the next mode and answers it.
    ThemeMode cycle();
};

extern const providers::NotifierProvider<ThemeModeNotifier> themeModeProvider;

}  // namespace orvik_app::theme_mode
