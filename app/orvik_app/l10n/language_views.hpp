#pragma once
// The language pickers bound to the device's preferences and the app's language.

#include "orvik_ui/l10n/language_choice.hpp"

class QWidget;

namespace orvik_ui::l10n {
class LanguagePicker;
class SetupLanguage;
}  // namespace orvik_ui::l10n

namespace orvik_app::device_prefs {
class DevicePreferencesController;
}  // namespace orvik_app::device_prefs

namespace orvik_app::l10n {

class AppLocaleProvider;
using device_prefs::DevicePreferencesController;

// Reads the effective and stored language and stores a choice through the preferences.
orvik_ui::l10n::OrvikLanguageChoice deviceLanguageChoice(DevicePreferencesController& preferences,
                                                         AppLocaleProvider& appLocale);

// The setup screens' switch and the settings select, refreshed whenever the preferences or
// the app's language change.
orvik_ui::l10n::SetupLanguage* makeSetupLanguage(DevicePreferencesController& preferences, AppLocaleProvider& appLocale,
                                                 QWidget* parent = nullptr);
orvik_ui::l10n::LanguagePicker* makeLanguagePicker(DevicePreferencesController& preferences,
                                                   AppLocaleProvider& appLocale, QWidget* parent = nullptr);

}  // namespace orvik_app::l10n
