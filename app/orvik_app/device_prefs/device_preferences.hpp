#pragma once
// The preferences of this one device and installation (language, keypad,
// till layout, entry choice, typography, switches, prompts answered), kept in
// "device.json" in the application-support folder and never synced.

#include <QObject>
#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "orvik_ui/foundation/typography.hpp"

namespace orvik_app::device_prefs {

enum class PosCatalogueLayout { grid, list };
// Stored as "auto", "small", "large".
enum class PosTileSize { automatic, small, large };

// A resting place on screen: each coordinate a fraction 0..1 of the available area.
struct PreferencePoint {
    double x = 0;
    double y = 0;
    bool operator==(const PreferencePoint&) const = default;
};

struct DevicePreferencesCopy;

struct DevicePreferences {
    std::optional<QString> lastLocalUserId;  // the lock screen offers this person first
    std::optional<QString> languageCode;     // "en" or "sw"; absent: follow the system
    bool touchKeypad = false;
    std::map<QString, QString> cloudHandshakes;  // company id -> "merge" or "replace"
    PosCatalogueLayout posCatalogueLayout = PosCatalogueLayout::grid;
    PosTileSize posTileSize = PosTileSize::automatic;
    std::set<QString> posFavoriteProductIds;
    std::optional<QString> posLocationId;  // the stock location this till sells from
    std::optional<QString> entryChoice;    // "pos", "till" or "cloud"
    bool askEntryChoice = false;           // ask again at the next start
    orvik_ui::foundation::OrvikTypography typography = orvik_ui::foundation::OrvikTypography::defaults();
    std::optional<QString> updateSnoozeKey;                                  // the update whose prompt was put off ...
    std::optional<std::chrono::system_clock::time_point> updateSnoozeUntil;  // ... until then
    bool menuPinned = false;
    bool setupGuideDismissed = false;
    bool picturesBannerDismissed = false;
    bool picturesPromptSeen = false;
    std::optional<PreferencePoint> keypadBubble;
    std::optional<PreferencePoint> keypadPanel;
    bool haptics = true;
    bool scanSounds = true;
    bool onlineOrderNotify = true;
    std::optional<bool> keepInTray;    // absent: the platform's default
    std::optional<bool> startAtLogin;  // absent: the platform's default
    bool pushPromptSeen = false;

    bool operator==(const DevicePreferences&) const = default;

    // Reads one document key by key; a value of a type the file may not hold
    // ("haptics": "yes") throws DevicePreferencesTypeError, odd values of the
    // forgiving keys read as their defaults.
    static DevicePreferences fromJson(const nlohmann::json& object);
    // The document as written: most values at their default left out, keys in
    // the file's order.
    nlohmann::ordered_json toJson() const;
    // Every field given keeps its value; the clear flags make those fields absent.
    DevicePreferences copyWith(const DevicePreferencesCopy& changes) const;
};

struct DevicePreferencesCopy {
    std::optional<QString> lastLocalUserId;
    std::optional<QString> languageCode;
    std::optional<bool> touchKeypad;
    std::optional<std::map<QString, QString>> cloudHandshakes;
    std::optional<PosCatalogueLayout> posCatalogueLayout;
    std::optional<PosTileSize> posTileSize;
    std::optional<std::set<QString>> posFavoriteProductIds;
    std::optional<QString> posLocationId;
    std::optional<QString> entryChoice;
    std::optional<bool> askEntryChoice;
    std::optional<orvik_ui::foundation::OrvikTypography> typography;
    std::optional<QString> updateSnoozeKey;
    std::optional<std::chrono::system_clock::time_point> updateSnoozeUntil;
    std::optional<bool> menuPinned;
    std::optional<bool> setupGuideDismissed;
    std::optional<bool> picturesBannerDismissed;
    std::optional<bool> picturesPromptSeen;
    std::optional<PreferencePoint> keypadBubble;
    std::optional<PreferencePoint> keypadPanel;
    std::optional<bool> haptics;
    std::optional<bool> scanSounds;
    std::optional<bool> onlineOrderNotify;
    std::optional<bool> keepInTray;
    std::optional<bool> startAtLogin;
    std::optional<bool> pushPromptSeen;
    bool clearEntryChoice = false;
    bool clearLanguageCode = false;
};

class DevicePreferencesTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A refused argument: what() is the sentence, name() the argument it concerns.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(std::string name, const std::string& message);
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// Reads a preferences file. Missing: the defaults. Unreadable, not JSON, not
// an object or ill-typed: the defaults too, never a failure (a damaged file
// must not keep the App from starting); *damage then tells why.
DevicePreferences readDevicePreferences(const QString& path, std::string* damage = nullptr);

// Writes the whole document, creating the folder; the old file is replaced
// only once the new one is complete. False on failure.
bool writeDevicePreferences(const QString& path, const DevicePreferences& preferences);

// "device.json" in the application-support folder.
QString defaultDevicePreferencesPath();

}  // namespace orvik_app::device_prefs
