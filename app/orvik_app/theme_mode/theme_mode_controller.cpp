#include "theme_mode/theme_mode_controller.hpp"

#include <QtGlobal>

namespace orvik_app::theme_mode {

ThemeMode themeModeFromEnvironment(const std::optional<QString>& value) {
    if (!value) return ThemeMode::system;
    if (*value == QLatin1String("light")) return ThemeMode::light;
    if (*value == QLatin1String("dark")) return ThemeMode::dark;
    return ThemeMode::system;
}

ThemeModeController::ThemeModeController(QObject* parent) : QObject(parent), state_(build()) {}

ThemeMode ThemeModeController::build() {
    if (!qEnvironmentVariableIsSet("ORVIK_THEME_MODE")) return ThemeMode::system;
    return themeModeFromEnvironment(qEnvironmentVariable("ORVIK_THEME_MODE"));
}

ThemeMode ThemeModeController::cycle() {
    switch (state_) {
        case ThemeMode::system:
            state_ = ThemeMode::light;
            break;
        case ThemeMode::light:
            state_ = ThemeMode::dark;
            break;
        case ThemeMode::dark:
            state_ = ThemeMode::system;
            break;
    }
    emit changed(state_);
    return state_;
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

}  // namespace orvik_app::theme_mode
