#pragma once
// The theme mode the App shows: system, light or dark. Not stored: every start begins from
// the environment variable ORVIK_THEME_MODE.

#include "providers/provider.hpp"

#include <QString>

#include <optional>

namespace orvik_app::theme_mode {

enum class ThemeMode { system, light, dark };

// "light" and "dark" exactly; any other value (or none) is system.
ThemeMode themeModeFromEnvironment(const std::optional<QString>& value);
// The mode ORVIK_THEME_MODE asks for now.
ThemeMode environmentThemeMode();
// system -> light -> dark -> system.
ThemeMode nextThemeMode(ThemeMode mode);
// Whether the theme is drawn dark: the mode, or for system the platform's colour scheme.
bool isDark(ThemeMode mode, bool systemDark);

// The notifier behind themeModeProvider; the app shell's theme button and the cloud
// monitor's call cycle().
class ThemeModeController : public providers::Notifier<ThemeMode> {
  public:
    ThemeMode build() override { return environmentThemeMode(); }
    // Moves to the next mode and answers it.
    ThemeMode cycle();
};

extern const providers::NotifierProvider<ThemeModeController> themeModeProvider;

}  // namespace orvik_app::theme_mode
