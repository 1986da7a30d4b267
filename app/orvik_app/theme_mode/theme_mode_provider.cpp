#include "theme_mode/theme_mode_provider.hpp"

namespace orvik_app::theme_mode {

ThemeMode ThemeModeNotifier::cycle() {
    const ThemeMode next = nextThemeMode(state());
    setState(next);
    return next;
}

const providers::NotifierProvider<ThemeModeNotifier> themeModeProvider({.name = "themeMode"});

}  // namespace orvik_app::theme_mode
