#include "theme_mode/theme_mode_controller.hpp"

#include <QtGlobal>

namespace orvik_app::theme_mode {

ThemeMode themeModeFromEnvironment(const std::optional<QString>& value) {
    if (!value) return ThemeMode::system;
    if (*value == QLatin1String("light")) return ThemeMode::light;
    if (*value == QLatin1String("dark")) return ThemeMode::dark;
    return ThemeMode::system;
}

ThemeMode environmentThemeMode() {
    if (!qEnvironmentVariableIsSet("ORVIK_THEME_MODE")) return ThemeMode::system;
    return themeModeFromEnvironment(qEnvironmentVariable("ORVIK_THEME_MODE"));
}

ThemeMode nextThemeMode(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::system:
            return ThemeMode::light;
        case ThemeMode::light:
            return ThemeMode::dark;
        case ThemeMode::dark:
            break;
    }
    return ThemeMode::system;
}

bool isDark(ThemeMode mode, bool systemDark) {
    switch (mode) {
        case ThemeMode::light:
            return false;
        case ThemeMode::dark:
            return true;
        case ThemeMode::system:
            break;
    }
    return systemDark;
}

ThemeMode ThemeModeController::cycle() {
    const ThemeMode next = nextThemeMode(state());
    setState(next);
    return next;
}

const providers::NotifierProvider<ThemeModeController> themeModeProvider({.name = "themeMode"});

}  // namespace orvik_app::theme_mode
