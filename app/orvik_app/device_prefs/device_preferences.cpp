#include "device_prefs/device_preferences.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform_support/atomic_file.hpp"

#include "orvik_common/time/time_text.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"

namespace orvik_app::device_prefs {

using orvik_ui::foundation::OrvikLocale;
using orvik_ui::foundation::OrvikTypography;

namespace {

using Json = nlohmann::json;

const Json* prefsMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void prefsRefuse(const char* key) {
    throw DevicePreferencesTypeError(std::string("\"") + key + "\" has a type the preferences file may not hold.");
}

// Text or null; anything else fails the whole read.
std::optional<QString> prefsStrictText(const Json& object, const char* key) {
    const Json* value = prefsMember(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) prefsRefuse(key);
    return QString::fromStdString(value->get<std::string>());
}

// true, false or missing (missing gives the fallback); anything else fails the read.
bool prefsStrictBool(const Json& object, const char* key, bool missing) {
    const Json* value = prefsMember(object, key);
    if (!value) return missing;
    if (!value->is_boolean()) prefsRefuse(key);
    return value->get<bool>();
}

std::optional<bool> prefsOptionalBool(const Json& object, const char* key) {
    const Json* value = prefsMember(object, key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) prefsRefuse(key);
    return value->get<bool>();
}

std::optional<QString> prefsExactChoice(const Json& object, const char* key, std::initializer_list<const char*> names) {
    const Json* value = prefsMember(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    for (const char* name : names) {
        if (value->get<std::string>() == name) return QString::fromUtf8(name);
    }
    return std::nullopt;
}

std::optional<PreferencePoint> prefsPoint(const Json& object, const char* key) {
    const Json* value = prefsMember(object, key);
    if (!value || !value->is_array() || value->size() != 2) return std::nullopt;
    const Json& x = (*value)[0];
    const Json& y = (*value)[1];
    if (!x.is_number() || !y.is_number()) return std::nullopt;
    const double px = x.get<double>();
    const double py = y.get<double>();
    if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
    return PreferencePoint{std::clamp(px, 0.0, 1.0), std::clamp(py, 0.0, 1.0)};
}

const char* prefsTileSizeName(PosTileSize size) {
    switch (size) {
        case PosTileSize::small:
            return "small";
        case PosTileSize::large:
            return "large";
        case PosTileSize::automatic:
            break;
    }
    return "auto";
}

}  // namespace

ArgumentError::ArgumentError(std::string name, const std::string& message)
    : std::invalid_argument(message), name_(std::move(name)) {}

DevicePreferences DevicePreferences::fromJson(const Json& object) {
    DevicePreferences p;
    p.lastLocalUserId = prefsStrictText(object, "lastLocalUserId");
    p.updateSnoozeKey = prefsStrictText(object, "updateSnoozeKey");
    if (const Json* language = prefsMember(object, "languageCode"); language && language->is_string()) {
        p.languageCode = OrvikLocale::parse(QString::fromStdString(language->get<std::string>()));
    }
    p.touchKeypad = prefsStrictBool(object, "touchKeypad", false);
    p.menuPinned = prefsStrictBool(object, "menuPinned", false);
    p.setupGuideDismissed = prefsStrictBool(object, "setupGuideDismissed", false);
    p.picturesBannerDismissed = prefsStrictBool(object, "picturesBannerDismissed", false);
    p.picturesPromptSeen = prefsStrictBool(object, "picturesPromptSeen", false);
    p.haptics = prefsStrictBool(object, "haptics", true);
    p.scanSounds = prefsStrictBool(object, "scanSounds", true);
    p.onlineOrderNotify = prefsStrictBool(object, "onlineOrderNotify", true);
    p.keepInTray = prefsOptionalBool(object, "keepInTray");
    p.startAtLogin = prefsOptionalBool(object, "startAtLogin");
    if (const Json* handshakes = prefsMember(object, "cloudHandshakes"); handshakes && handshakes->is_object()) {
        for (const auto& [company, decision] : handshakes->items()) {
            if (decision.is_string()) {
                p.cloudHandshakes[QString::fromStdString(company)] =
                    QString::fromStdString(decision.get<std::string>());
            }
        }
    }
    p.posCatalogueLayout =
        prefsExactChoice(object, "posCatalogueLayout", {"list"}) ? PosCatalogueLayout::list : PosCatalogueLayout::grid;
    if (const auto size = prefsExactChoice(object, "posTileSize", {"small", "large"})) {
        p.posTileSize = *size == QStringLiteral("small") ? PosTileSize::small : PosTileSize::large;
    }
    if (const Json* favorites = prefsMember(object, "posFavoriteProductIds")) {
        if (!favorites->is_array()) prefsRefuse("posFavoriteProductIds");
        for (const Json& id : *favorites) {
            if (!id.is_string()) continue;
            const QString text = QString::fromStdString(id.get<std::string>());
            if (!text.trimmed().isEmpty()) p.posFavoriteProductIds.insert(text);
        }
    }
    if (const Json* location = prefsMember(object, "posLocationId"); location && location->is_string()) {
        const QString trimmed = QString::fromStdString(location->get<std::string>()).trimmed();
        if (!trimmed.isEmpty()) p.posLocationId = trimmed;
    }
    p.entryChoice = prefsExactChoice(object, "entryChoice", {"pos", "till", "cloud"});
    if (const Json* ask = prefsMember(object, "askEntryChoice"))
        p.askEntryChoice = ask->is_boolean() && ask->get<bool>();
    if (const Json* seen = prefsMember(object, "pushPromptSeen"))
        p.pushPromptSeen = seen->is_boolean() && seen->get<bool>();
    if (const Json* typography = prefsMember(object, "typography"))
        p.typography = OrvikTypography::fromJson(*typography);
    if (const Json* until = prefsMember(object, "updateSnoozeUntil"); until && until->is_string()) {
        p.updateSnoozeUntil = orvik_common::time::parse_rfc3339(until->get<std::string>());
    }
    p.keypadBubble = prefsPoint(object, "keypadBubble");
    p.keypadPanel = prefsPoint(object, "keypadPanel");
    return p;
}

nlohmann::ordered_json DevicePreferences::toJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    if (lastLocalUserId) o["lastLocalUserId"] = lastLocalUserId->toStdString();
    if (languageCode) o["languageCode"] = languageCode->toStdString();
    o["touchKeypad"] = touchKeypad;
    if (!cloudHandshakes.empty()) {
        nlohmann::ordered_json handshakes = nlohmann::ordered_json::object();
        for (const auto& [company, decision] : cloudHandshakes)
            handshakes[company.toStdString()] = decision.toStdString();
        o["cloudHandshakes"] = handshakes;
    }
    o["posCatalogueLayout"] = posCatalogueLayout == PosCatalogueLayout::list ? "list" : "grid";
    if (posTileSize != PosTileSize::automatic) o["posTileSize"] = prefsTileSizeName(posTileSize);
    if (!posFavoriteProductIds.empty()) {
        std::vector<std::string> ids;
        for (const auto& id : posFavoriteProductIds) ids.push_back(id.toStdString());
        std::sort(ids.begin(), ids.end());  // by bytes, whatever QString's order
        o["posFavoriteProductIds"] = ids;
    }
    if (posLocationId) o["posLocationId"] = posLocationId->toStdString();
    if (entryChoice) o["entryChoice"] = entryChoice->toStdString();
    if (askEntryChoice) o["askEntryChoice"] = true;
    if (const auto stored = typography.storedForm()) o["typography"] = nlohmann::ordered_json::parse(stored->dump());
    if (updateSnoozeKey && updateSnoozeUntil) {
        o["updateSnoozeKey"] = updateSnoozeKey->toStdString();
        o["updateSnoozeUntil"] = orvik_common::time::iso8601_utc(*updateSnoozeUntil);
    }
    if (menuPinned) o["menuPinned"] = true;
    if (setupGuideDismissed) o["setupGuideDismissed"] = true;
    if (picturesBannerDismissed) o["picturesBannerDismissed"] = true;
    if (picturesPromptSeen) o["picturesPromptSeen"] = true;
    if (keypadBubble) o["keypadBubble"] = {keypadBubble->x, keypadBubble->y};
    if (keypadPanel) o["keypadPanel"] = {keypadPanel->x, keypadPanel->y};
    if (!haptics) o["haptics"] = false;
    if (!scanSounds) o["scanSounds"] = false;
    if (!onlineOrderNotify) o["onlineOrderNotify"] = false;
    if (keepInTray) o["keepInTray"] = *keepInTray;
    if (startAtLogin) o["startAtLogin"] = *startAtLogin;
    if (pushPromptSeen) o["pushPromptSeen"] = true;
    return o;
}

DevicePreferences DevicePreferences::copyWith(const DevicePreferencesCopy& c) const {
    DevicePreferences p = *this;
    const auto take = [](auto& field, const auto& given) {
        if (given) field = *given;
    };
    if (c.lastLocalUserId) p.lastLocalUserId = c.lastLocalUserId;
    if (c.languageCode) p.languageCode = c.languageCode;
    take(p.touchKeypad, c.touchKeypad);
    take(p.cloudHandshakes, c.cloudHandshakes);
    take(p.posCatalogueLayout, c.posCatalogueLayout);
    take(p.posTileSize, c.posTileSize);
    take(p.posFavoriteProductIds, c.posFavoriteProductIds);
    if (c.posLocationId) p.posLocationId = c.posLocationId;
    if (c.entryChoice) p.entryChoice = c.entryChoice;
    take(p.askEntryChoice, c.askEntryChoice);
    take(p.typography, c.typography);
    if (c.updateSnoozeKey) p.updateSnoozeKey = c.updateSnoozeKey;
    if (c.updateSnoozeUntil) p.updateSnoozeUntil = c.updateSnoozeUntil;
    take(p.menuPinned, c.menuPinned);
    take(p.setupGuideDismissed, c.setupGuideDismissed);
    take(p.picturesBannerDismissed, c.picturesBannerDismissed);
    take(p.picturesPromptSeen, c.picturesPromptSeen);
    if (c.keypadBubble) p.keypadBubble = c.keypadBubble;
    if (c.keypadPanel) p.keypadPanel = c.keypadPanel;
    take(p.haptics, c.haptics);
    take(p.scanSounds, c.scanSounds);
    take(p.onlineOrderNotify, c.onlineOrderNotify);
    if (c.keepInTray) p.keepInTray = c.keepInTray;
    if (c.startAtLogin) p.startAtLogin = c.startAtLogin;
    take(p.pushPromptSeen, c.pushPromptSeen);
    if (c.clearLanguageCode) p.languageCode.reset();
    if (c.clearEntryChoice) p.entryChoice.reset();
    return p;
}

DevicePreferences readDevicePreferences(const QString& path, std::string* damage) {
    QFile file(path);
    if (!file.exists()) return {};
    const auto damaged = [&](const std::string& why) {
        if (damage) *damage = "The device preferences " + path.toStdString() + " were read as the defaults: " + why;
        return DevicePreferences{};
    };
    if (!file.open(QIODevice::ReadOnly)) return damaged("the file could not be read.");
    const QByteArray text = file.readAll();
    const Json document = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (document.is_discarded()) return damaged("the file is not JSON.");
    if (!document.is_object()) return damaged("the file holds no JSON object.");
    try {
        return DevicePreferences::fromJson(document);
    } catch (const std::exception& error) {
        return damaged(error.what());
    }
}

bool writeDevicePreferences(const QString& path, const DevicePreferences& preferences) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return platform_support::writeFileAtomically(path, preferences.toJson().dump());
}

QString defaultDevicePreferencesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/device.json");
}

}  // namespace orvik_app::device_prefs
