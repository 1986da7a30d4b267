#pragma once
// The language the app shows: the device's stored choice, else the system's first supported
// language, else English.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik_ui::foundation {
class OrvikThemeHost;
}  // namespace orvik_ui::foundation

namespace orvik_app::device_prefs {
class DevicePreferencesController;
}  // namespace orvik_app::device_prefs

namespace orvik_app::l10n {

using device_prefs::DevicePreferencesController;

// The system's preferred languages, in the system's order. A change of them (the platform's
// locale-change notice to the application, or `systemLanguagesChanged`) marks the list stale:
// the next read asks the system again.
class DeviceLocalesProvider : public QObject {
    Q_OBJECT
  public:
    using Source = std::function<QStringList()>;

    // `source` reads the system's list; tests pass their own.
    explicit DeviceLocalesProvider(Source source = systemLanguages, QObject* parent = nullptr);

    QStringList locales();
    static QStringList systemLanguages();

  public slots:
    void systemLanguagesChanged();

  signals:
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Source source_;
    QStringList locales_;
    bool stale_ = true;
};

// The effective language, "en" or "sw", recomputed whenever the device preferences or the
// system's languages change. While the preferences load, the stored choice counts as absent.
class AppLocaleProvider : public QObject {
    Q_OBJECT
  public:
    AppLocaleProvider(DevicePreferencesController& preferences, DeviceLocalesProvider& deviceLocales,
                      QObject* parent = nullptr);

    const QString& locale() const { return locale_; }

  signals:
    // Only when the effective language differs from the one before.
    void changed(const QString& locale);

  private:
    void recompute();

    DevicePreferencesController& preferences_;
    DeviceLocalesProvider& deviceLocales_;
    QString locale_;
};

// Keeps the kit's language (the one every view reads) equal to the app's language, now and on
// every change, so that views re-render in the new language without being reopened.
void bindKitLanguage(AppLocaleProvider& appLocale, orvik_ui::foundation::OrvikThemeHost& host);

}  // namespace orvik_app::l10n
