#pragma once
// The theme mode the App shows: system, light or dark. Not stored: every start begins from
// the environment variable ORVIK_THEME_MODE.

#include <QObject>
#include <QString>

#include <optional>

namespace orvik_app::theme_mode {

enum class ThemeMode { system, light, dark };

// "light" and "dark" exactly; any other value (or none) is system.
ThemeMode themeModeFromEnvironment(const std::optional<QString>& value);

class ThemeModeController : public QObject {
    Q_OBJECT
  public:
    explicit ThemeModeController(QObject* parent = nullptr);

    // The initial mode, from ORVIK_THEME_MODE.
    static ThemeMode build();
    ThemeMode state() const { return state_; }
    // system -> light -> dark -> system; answers the new mode.
    ThemeMode cycle();

  signals:
    void changed(orvik_app::theme_mode::ThemeMode mode);

  private:
    ThemeMode state_;
};

// system -> light -> dark -> system.
ThemeMode nextThemeMode(ThemeMode mode);

// Whether the theme is drawn dark: the mode, or for system the platform's colour scheme.
bool isDark(ThemeMode mode, bool systemDark);

}  // namespace orvik_app::theme_mode
