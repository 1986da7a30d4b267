#include "l10n/app_locale.hpp"

#include "device_prefs/device_preferences_controller.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace orvik_app::l10n {

using orvik_ui::foundation::OrvikLocale;

DeviceLocalesProvider::DeviceLocalesProvider(Source source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    // The platform tells the application object when the system's languages change; the
    // filter goes with this object.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QStringList DeviceLocalesProvider::locales() {
    if (stale_) {
        locales_ = source_ ? source_() : QStringList{};
        stale_ = false;
    }
    return locales_;
}

QStringList DeviceLocalesProvider::systemLanguages() { return QLocale::system().uiLanguages(); }

void DeviceLocalesProvider::systemLanguagesChanged() {
    stale_ = true;
    emit changed();
}

bool DeviceLocalesProvider::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) systemLanguagesChanged();
    return QObject::eventFilter(watched, event);
}

AppLocaleProvider::AppLocaleProvider(DevicePreferencesController& preferences, DeviceLocalesProvider& deviceLocales,
                                     QObject* parent)
    : QObject(parent), preferences_(preferences), deviceLocales_(deviceLocales) {
    recompute();
    connect(&preferences_, &DevicePreferencesController::changed, this, &AppLocaleProvider::recompute);
    connect(&deviceLocales_, &DeviceLocalesProvider::changed, this, &AppLocaleProvider::recompute);
}

void AppLocaleProvider::recompute() {
    const auto& stored = preferences_.preferences();
    const QString next = OrvikLocale::resolve(stored ? stored->languageCode : std::nullopt, deviceLocales_.locales());
    if (next == locale_) return;
    locale_ = next;
    emit changed(locale_);
}

void bindKitLanguage(AppLocaleProvider& appLocale, orvik_ui::foundation::OrvikThemeHost& host) {
    host.setLocaleCode(appLocale.locale());
    QObject::connect(&appLocale, &AppLocaleProvider::changed, &host,
                     [&host](const QString& locale) { host.setLocaleCode(locale); });
}

}  // namespace orvik_app::l10n
