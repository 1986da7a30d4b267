#include "l10n/device_preferences.hpp"

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvik_app::l10n {

using orvik_ui::foundation::OrvikLocale;

namespace {

constexpr const char* kLanguageCodeKey = "languageCode";

}  // namespace

ArgumentError::ArgumentError(std::string name, const std::string& message)
    : std::invalid_argument(message), name_(std::move(name)) {}

DevicePreferences readDevicePreferences(const QString& path) {
    DevicePreferences preferences;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return preferences;
    const QByteArray text = file.readAll();
    nlohmann::json document;
    try {
        document = orvik_common::json::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const orvik_common::json::ParseError&) {
        return preferences;
    }
    if (!document.is_object()) return preferences;
    const auto language = document.find(kLanguageCodeKey);
    if (language != document.end() && language->is_string())
        preferences.languageCode = OrvikLocale::parse(QString::fromStdString(language->get<std::string>()));
    return preferences;
}

bool writeDevicePreferences(const QString& path, const DevicePreferences& preferences) {
    nlohmann::json document = nlohmann::json::object();
    if (preferences.languageCode) document[kLanguageCodeKey] = preferences.languageCode->toStdString();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const std::string text = orvik_common::json::write_json(document, orvik_common::json::NumberStyle::EcmaScript);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

QString defaultDevicePreferencesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/device.json");
}

DevicePreferencesController::DevicePreferencesController(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)) {}

void DevicePreferencesController::load() {
    if (preferences_) return;
    preferences_ = readDevicePreferences(path_);
    emit changed();
}

void DevicePreferencesController::setLanguageCode(const std::optional<QString>& code) {
    std::optional<QString> parsed;
    if (code) {
        parsed = OrvikLocale::parse(code);
        if (!parsed) throw ArgumentError("code", "Unsupported language");
    }
    DevicePreferences next = preferences_.value_or(DevicePreferences{});
    next.languageCode = parsed;
    preferences_ = next;
    emit changed();
    writeDevicePreferences(path_, next);
}

}  // namespace orvik_app::l10n
