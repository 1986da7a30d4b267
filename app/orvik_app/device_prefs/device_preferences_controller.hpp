#pragma once
// The device preferences in memory and on disk. They are loading (no value)
// until load(); every setter publishes the new value at once (changed()),
// before the file is written, and then writes the whole document. A failed
// write is ignored: the change holds in memory for this run.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device_prefs/device_preferences.hpp"
#include "providers/provider.hpp"

namespace orvik_app::device_prefs {

class DevicePreferencesController : public QObject {
    Q_OBJECT

  public:
    explicit DevicePreferencesController(QString path = defaultDevicePreferencesPath(), QObject* parent = nullptr);

    // Reads the file once; does nothing when the preferences are already
    // known. A damaged file gives the defaults and is reported (loadReport).
    void load();
    bool loading() const { return !preferences_; }
    // No value while loading.
    const std::optional<DevicePreferences>& preferences() const { return preferences_; }
    // Why the file was read as the defaults, when it was damaged.
    const std::optional<std::string>& loadReport() const { return loadReport_; }
    const QString& path() const { return path_; }

    void rememberLastLocalUser(const QString& userId);
    // "en", "sw", a tag of one of them ("sw-KE"), or nothing to follow the
    // system. Any other text throws ArgumentError("code", "Unsupported
    // language") and changes nothing.
    void setLanguageCode(const std::optional<QString>& code);
    void setTouchKeypad(bool on);
    void setKeypadBubble(PreferencePoint point);
    void setKeypadPanel(PreferencePoint point);
    // decision: "merge" or "replace".
    void recordCloudHandshake(const QString& companyId, const QString& decision);
    void setPosLocation(const QString& locationId);
    void togglePosFavorite(const QString& productId);
    void setPosCatalogueLayout(PosCatalogueLayout layout);
    void setPosTileSize(PosTileSize size);
    // ask: ask again and forget the stored choice; otherwise stop asking and,
    // when remember is given, store it.
    void setAskEntryChoice(bool ask, const std::optional<QString>& remember = std::nullopt);
    // A choice ("pos", "till", "cloud") also stops asking; none clears it.
    void setEntryChoice(const std::optional<QString>& choice);
    void setTypography(const orvik_ui::foundation::OrvikTypography& typography);
    void snoozeStoreUpdate(const QString& key, std::chrono::system_clock::time_point until);
    void setMenuPinned(bool pinned);
    void dismissSetupGuide();
    void dismissPicturesBanner();
    void markPicturesPromptSeen();
    void markPushPromptSeen();
    void setHaptics(bool on);
    void setScanSounds(bool on);
    void setOnlineOrderNotify(bool on);
    void setKeepInTray(bool on);
    void setStartAtLogin(bool on);

  signals:
    void changed();

  private:
    // The one path of every setter: publish, then write.
    void update(const std::function<DevicePreferences(const DevicePreferences&)>& change);

    QString path_;
    std::optional<DevicePreferences> preferences_;
    std::optional<std::string> loadReport_;
};

// "device.json" in the application-support folder.
extern const providers::Provider<QString> devicePrefsFileProvider;
// The one controller of the app root, loaded on first use.
extern const providers::Provider<std::shared_ptr<DevicePreferencesController>> devicePreferencesControllerProvider;
// The current preferences, following every change of the controller.
extern const providers::Provider<DevicePreferences> devicePreferencesProvider;

// Values screens watch often, each changing only when its own value does.
extern const providers::Provider<PosCatalogueLayout> posCatalogueLayoutProvider;
extern const providers::Provider<std::set<QString>> posFavoriteProductIdsProvider;
extern const providers::Provider<PosTileSize> posTileSizeProvider;
extern const providers::Provider<bool> onlineOrderNotifyProvider;
extern const providers::Provider<bool> scanSoundsProvider;
extern const providers::Provider<bool> hapticsProvider;
extern const providers::Provider<orvik_ui::foundation::OrvikTypography> typographyProvider;

// The platform-dependent values, given the host platform's name ("linux",
// "windows", "macos", ...): the on-screen keypad only where a browser
// sign-in is possible; start at login and the tray default on for Windows.
bool touchKeypadOn(const DevicePreferences& preferences, const QString& hostPlatform);
bool startAtLoginOn(const DevicePreferences& preferences, const QString& hostPlatform);
bool keepInTrayOn(const DevicePreferences& preferences, const QString& hostPlatform);

}  // namespace orvik_app::device_prefs
