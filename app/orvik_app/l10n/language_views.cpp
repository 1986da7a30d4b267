#include "l10n/language_views.hpp"

#include "l10n/app_locale.hpp"
#include "device_prefs/device_preferences_controller.hpp"
#include "orvik_ui/l10n/language_picker.hpp"
#include "orvik_ui/l10n/language_setup.hpp"

namespace orvik_app::l10n {

orvik_ui::l10n::OrvikLanguageChoice deviceLanguageChoice(DevicePreferencesController& preferences,
                                                         AppLocaleProvider& appLocale) {
    // Both objects outlive the views: they live as long as the app root.
    return {
        .effective = [&appLocale] { return appLocale.locale(); },
        .stored =
            [&preferences] {
                const auto& p = preferences.preferences();
                return p ? p->languageCode : std::nullopt;
            },
        .loading = [&preferences] { return preferences.loading(); },
        .store = [&preferences](const std::optional<QString>& code) { preferences.setLanguageCode(code); },
    };
}

namespace {

template <typename View>
View* languageViewBoundTo(View* view, DevicePreferencesController& preferences, AppLocaleProvider& appLocale) {
    QObject::connect(&preferences, &DevicePreferencesController::changed, view, &View::refresh);
    QObject::connect(&appLocale, &AppLocaleProvider::changed, view, &View::refresh);
    return view;
}

}  // namespace

orvik_ui::l10n::SetupLanguage* makeSetupLanguage(DevicePreferencesController& preferences, AppLocaleProvider& appLocale,
                                                 QWidget* parent) {
    return languageViewBoundTo(new orvik_ui::l10n::SetupLanguage(deviceLanguageChoice(preferences, appLocale), parent),
                               preferences, appLocale);
}

orvik_ui::l10n::LanguagePicker* makeLanguagePicker(DevicePreferencesController& preferences,
                                                   AppLocaleProvider& appLocale, QWidget* parent) {
    return languageViewBoundTo(new orvik_ui::l10n::LanguagePicker(deviceLanguageChoice(preferences, appLocale), parent),
                               preferences, appLocale);
}

}  // namespace orvik_app::l10n
