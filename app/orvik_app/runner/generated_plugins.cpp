#include "generated_plugins.hpp"

#include "engine/plugin_registry.hpp"

namespace orvik_runner {

const std::vector<PlatformPlugin>& platformPlugins() {
    static const std::vector<PlatformPlugin> plugins = {
        {"AudioPlaybackPlugin", "audio playback", "Qt Multimedia (QSoundEffect)"},
        // LAN hub discovery is not built yet.
        {"ServiceDiscoveryPlugin", "mDNS service advertising and browsing", ""},
        {"ConnectivityPlugin", "network connectivity status", "QNetworkInformation"},
        {"MultiWindowPlugin", "the multi-window facility", "orvik_app engine::MultiWindow"},
        // No self-updater ships with a Linux build: the distribution's packages update it.
        {"AutoUpdaterPlugin", "the desktop self-updater", ""},
        // The desktop's own input method offers emoji.
        {"EmojiPickerPlugin", "emoji picker support", ""},
        {"FileSelectorPlugin", "file open and save panels", "QFileDialog"},
        {"FirebaseCorePlugin", "Firebase core set-up", ""},
        {"FirebaseMessagingPlugin", "Firebase Cloud Messaging (push messaging)", ""},
        {"LocalNotificationsPlugin", "local notifications", "QSystemTrayIcon messages"},
        {"SecureStoragePlugin", "secure key-value storage in the system keychain", "the secure string store"},
        // Scanners on a desktop are keyboard wedges; there is no camera decoder.
        {"BarcodeScannerPlugin", "camera barcode scanner", ""},
        {"PrintingPlugin", "the system print dialog and PDF printing", "Qt Print Support and QPdfWriter"},
        {"ScreenRetrieverPlugin", "screen list", "QGuiApplication::screens"},
        {"SharePlusPlugin", "the share sheet", "QDesktopServices and the clipboard"},
        {"SharedPreferencesPlugin", "simple preferences storage", "JSON files in the app data folder"},
        {"SignInWithApplePlugin", "Sign in with Apple", ""},
        {"TrayManagerPlugin", "system tray icon", "QSystemTrayIcon"},
        // Qt Bluetooth is not installed: Bluetooth printers follow the no-device path.
        {"BluetoothLowEnergyPlugin", "Bluetooth LE client", ""},
        {"WindowManagerPlugin", "window management", "QWindow"},
    };
    return plugins;
}

void registerGeneratedPlugins(orvik_app::engine::PluginRegistry& registry) {
    for (const PlatformPlugin& plugin : platformPlugins())
        if (!plugin.counterpart.isEmpty()) registry.registerPlugin(plugin.className, plugin.service);
}

}  // namespace orvik_runner
