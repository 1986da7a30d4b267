#pragma once
// The device's own preferences, kept in "device.json" in the application-support folder.

#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace orvik_app::l10n {

struct DevicePreferences {
    // "en" or "sw"; absent while the device follows the system's languages.
    std::optional<QString> languageCode;

    bool operator==(const DevicePreferences&) const = default;
};

// A refused argument: what() is the sentence, name() the argument it concerns.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(std::string name, const std::string& message);
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// Reads a preferences file. A missing or unreadable file, text that is not JSON or not an
// object, all give the default preferences: a damaged file must never keep the app from
// starting. A language that is not text or not supported reads as absent; a supported one is
// kept as its code ("sw_TZ" reads as "sw").
DevicePreferences readDevicePreferences(const QString& path);

// Writes the whole document, creating the folder; the old file is replaced only once the new
// one is complete, so a crash mid-write leaves the previous preferences. False on failure.
bool writeDevicePreferences(const QString& path, const DevicePreferences& preferences);

// "device.json" in the application-support folder.
QString defaultDevicePreferencesPath();

// The device preferences in memory and on disk. They are loading (no value) until `load`;
// listeners see every change at once, before it is written.
class DevicePreferencesController : public QObject {
    Q_OBJECT
  public:
    explicit DevicePreferencesController(QString path = defaultDevicePreferencesPath(), QObject* parent = nullptr);

    // Reads the file once; does nothing when the preferences are already known.
    void load();
    bool loading() const { return !preferences_; }
    // No value while loading.
    const std::optional<DevicePreferences>& preferences() const { return preferences_; }

    // "en", "sw", a tag of one of them ("sw-KE"), or nothing to follow the system. Any other
    // text throws ArgumentError("code", "Unsupported language") and changes nothing. A failed
    // write is ignored: the choice holds in memory until the app closes.
    void setLanguageCode(const std::optional<QString>& code);

    const QString& path() const { return path_; }

  signals:
    void changed();

  private:
    QString path_;
    std::optional<DevicePreferences> preferences_;
};

}  // namespace orvik_app::l10n
