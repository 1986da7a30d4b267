#include "device_prefs/device_preferences_controller.hpp"

#include <QDir>
#include <QtGlobal>

#include "orvik_ui/foundation/breakpoint.hpp"
#include "providers/app_support_directory.hpp"

namespace orvik_app::device_prefs {

using orvik_ui::foundation::OrvikLocale;
using providers::Ref;

DevicePreferencesController::DevicePreferencesController(QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)) {}

void DevicePreferencesController::load() {
    if (preferences_) return;
    std::string damage;
    preferences_ = readDevicePreferences(path_, &damage);
    if (!damage.empty()) {
        loadReport_ = damage;
        qWarning("%s", damage.c_str());
    }
    emit changed();
}

void DevicePreferencesController::update(const std::function<DevicePreferences(const DevicePreferences&)>& change) {
    const DevicePreferences next = change(preferences_.value_or(DevicePreferences{}));
    const bool same = preferences_ && *preferences_ == next;
    preferences_ = next;
    if (!same) emit changed();
    writeDevicePreferences(path_, next);
}

void DevicePreferencesController::rememberLastLocalUser(const QString& userId) {
    update([&](const DevicePreferences& p) { return p.copyWith({.lastLocalUserId = userId}); });
}

void DevicePreferencesController::setLanguageCode(const std::optional<QString>& code) {
    std::optional<QString> parsed;
    if (code) {
        parsed = OrvikLocale::parse(code);
        if (!parsed) throw ArgumentError("code", "Unsupported language");
    }
    update([&](const DevicePreferences& p) {
        return parsed ? p.copyWith({.languageCode = parsed}) : p.copyWith({.clearLanguageCode = true});
    });
}

void DevicePreferencesController::setTouchKeypad(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.touchKeypad = on}); });
}

void DevicePreferencesController::setKeypadBubble(PreferencePoint point) {
    update([&](const DevicePreferences& p) { return p.copyWith({.keypadBubble = point}); });
}

void DevicePreferencesController::setKeypadPanel(PreferencePoint point) {
    update([&](const DevicePreferences& p) { return p.copyWith({.keypadPanel = point}); });
}

void DevicePreferencesController::recordCloudHandshake(const QString& companyId, const QString& decision) {
    update([&](const DevicePreferences& p) {
        auto handshakes = p.cloudHandshakes;
        handshakes[companyId] = decision;
        return p.copyWith({.cloudHandshakes = handshakes});
    });
}

void DevicePreferencesController::setPosLocation(const QString& locationId) {
    update([&](const DevicePreferences& p) { return p.copyWith({.posLocationId = locationId}); });
}

void DevicePreferencesController::togglePosFavorite(const QString& productId) {
    update([&](const DevicePreferences& p) {
        auto favorites = p.posFavoriteProductIds;
        if (!favorites.erase(productId)) favorites.insert(productId);
        return p.copyWith({.posFavoriteProductIds = favorites});
    });
}

void DevicePreferencesController::setPosCatalogueLayout(PosCatalogueLayout layout) {
    update([&](const DevicePreferences& p) { return p.copyWith({.posCatalogueLayout = layout}); });
}

void DevicePreferencesController::setPosTileSize(PosTileSize size) {
    update([&](const DevicePreferences& p) { return p.copyWith({.posTileSize = size}); });
}

void DevicePreferencesController::setAskEntryChoice(bool ask, const std::optional<QString>& remember) {
    update([&](const DevicePreferences& p) {
        if (ask) return p.copyWith({.askEntryChoice = true, .clearEntryChoice = true});
        return p.copyWith({.entryChoice = remember, .askEntryChoice = false});
    });
}

void DevicePreferencesController::setEntryChoice(const std::optional<QString>& choice) {
    update([&](const DevicePreferences& p) {
        if (choice) return p.copyWith({.entryChoice = choice, .askEntryChoice = false});
        return p.copyWith({.clearEntryChoice = true});
    });
}

void DevicePreferencesController::setTypography(const orvik_ui::foundation::OrvikTypography& typography) {
    update([&](const DevicePreferences& p) { return p.copyWith({.typography = typography}); });
}

void DevicePreferencesController::snoozeStoreUpdate(const QString& key, std::chrono::system_clock::time_point until) {
    update(
        [&](const DevicePreferences& p) { return p.copyWith({.updateSnoozeKey = key, .updateSnoozeUntil = until}); });
}

void DevicePreferencesController::setMenuPinned(bool pinned) {
    update([&](const DevicePreferences& p) { return p.copyWith({.menuPinned = pinned}); });
}

void DevicePreferencesController::dismissSetupGuide() {
    update([&](const DevicePreferences& p) { return p.copyWith({.setupGuideDismissed = true}); });
}

void DevicePreferencesController::dismissPicturesBanner() {
    update([&](const DevicePreferences& p) { return p.copyWith({.picturesBannerDismissed = true}); });
}

void DevicePreferencesController::markPicturesPromptSeen() {
    update([&](const DevicePreferences& p) { return p.copyWith({.picturesPromptSeen = true}); });
}

void DevicePreferencesController::markPushPromptSeen() {
    update([&](const DevicePreferences& p) { return p.copyWith({.pushPromptSeen = true}); });
}

void DevicePreferencesController::setHaptics(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.haptics = on}); });
}

void DevicePreferencesController::setScanSounds(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.scanSounds = on}); });
}

void DevicePreferencesController::setOnlineOrderNotify(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.onlineOrderNotify = on}); });
}

void DevicePreferencesController::setKeepInTray(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.keepInTray = on}); });
}

void DevicePreferencesController::setStartAtLogin(bool on) {
    update([&](const DevicePreferences& p) { return p.copyWith({.startAtLogin = on}); });
}

bool touchKeypadOn(const DevicePreferences& preferences, const QString& hostPlatform) {
    static const QStringList browserPlatforms{"macos", "windows", "linux", "android", "ios"};
    return preferences.touchKeypad && browserPlatforms.contains(hostPlatform);
}

bool startAtLoginOn(const DevicePreferences& preferences, const QString& hostPlatform) {
    return preferences.startAtLogin.value_or(hostPlatform == QStringLiteral("windows"));
}

bool keepInTrayOn(const DevicePreferences& preferences, const QString& hostPlatform) {
    return preferences.keepInTray.value_or(hostPlatform == QStringLiteral("windows"));
}

const providers::Provider<QString> devicePrefsFileProvider(
    [](Ref& ref) {
        return QDir(ref.watch(providers::appSupportDirectoryProvider)).filePath(QStringLiteral("device.json"));
    },
    {.name = "devicePrefsFile"});

const providers::Provider<std::shared_ptr<DevicePreferencesController>> devicePreferencesControllerProvider(
    [](Ref& ref) {
        auto controller = std::make_shared<DevicePreferencesController>(ref.watch(devicePrefsFileProvider));
        controller->load();
        return controller;
    },
    {.name = "devicePreferencesController"});

const providers::Provider<DevicePreferences> devicePreferencesProvider(
    [](Ref& ref) {
        const auto controller = ref.watch(devicePreferencesControllerProvider);
        auto connection = QObject::connect(controller.get(), &DevicePreferencesController::changed,
                                           [self = ref.self()] { self->invalidateSelf(); });
        ref.onDispose([connection] { QObject::disconnect(connection); });
        controller->load();
        return controller->preferences().value_or(DevicePreferences{});
    },
    {.name = "devicePreferences"});

namespace {
template <class T>
providers::Provider<T> devicePreferenceOf(T (*pick)(const DevicePreferences&), const char* name) {
    return providers::Provider<T>([pick](Ref& ref) { return pick(ref.watch(devicePreferencesProvider)); },
                                  {.name = name});
}
}  // namespace

const providers::Provider<PosCatalogueLayout> posCatalogueLayoutProvider = devicePreferenceOf<PosCatalogueLayout>(
    [](const DevicePreferences& p) { return p.posCatalogueLayout; }, "posCatalogueLayout");
const providers::Provider<std::set<QString>> posFavoriteProductIdsProvider = devicePreferenceOf<std::set<QString>>(
    [](const DevicePreferences& p) { return p.posFavoriteProductIds; }, "posFavoriteProductIds");
const providers::Provider<PosTileSize> posTileSizeProvider =
    devicePreferenceOf<PosTileSize>([](const DevicePreferences& p) { return p.posTileSize; }, "posTileSize");
const providers::Provider<bool> onlineOrderNotifyProvider =
    devicePreferenceOf<bool>([](const DevicePreferences& p) { return p.onlineOrderNotify; }, "onlineOrderNotify");
const providers::Provider<bool> scanSoundsProvider =
    devicePreferenceOf<bool>([](const DevicePreferences& p) { return p.scanSounds; }, "scanSounds");
const providers::Provider<bool> hapticsProvider =
    devicePreferenceOf<bool>([](const DevicePreferences& p) { return p.haptics; }, "haptics");
const providers::Provider<orvik_ui::foundation::OrvikTypography> typographyProvider =
    devicePreferenceOf<orvik_ui::foundation::OrvikTypography>([](const DevicePreferences& p) { return p.typography; },
                                                              "typography");

}  // namespace orvik_app::device_prefs
