#include "main/startup.hpp"

#include "engine/ui_engine.hpp"
#include "features/onboarding/workspace_identity.hpp"
#include "l10n/app_locale.hpp"
#include "device_prefs/device_preferences_controller.hpp"
#include "main/launch_flags.hpp"
#include "main/launch_providers.hpp"
#include "main/orvik_app_root.hpp"
#include "main/root_content.hpp"
#include "main/router_root_content.hpp"
#include "providers/provider.hpp"
#include "providers/provider_scope.hpp"
#include "sandbox_migration/legacy_data_migration.hpp"
#include "theme_mode/theme_mode_controller.hpp"

#include "orvik_ui/motion/audio_scan_sounds.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/window_frame/window_controls.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace orvik_app::main {

namespace {

QCoro::Task<void> startupBridgeReady() {
    // The bridge is linked in; its worker pool answering a first call is what "ready" means.
    auto probe = [] {};
    co_await orvik_native::bridge::onBridge(probe);
}

// The update subsystem's health gate before a workspace opens. A Linux build has no
// self-updater (the distribution's packages update it), so there is nothing to check.
QCoro::Task<void> startupUpdateHealthGate() { co_return; }

QCoro::Task<bool> startupCustomerDisplayCheck(engine::UiEngine& engine) {
    // Secondary windows are opened for the customer display only. Its screen belongs to the
    // till; until that registers itself the window stays empty rather than running the App.
    co_return engine.isSecondary();
}

// The controllers the root view reads, alive as long as the root. The device
// preferences are the container's own, so a change made through the providers
// reaches the app's language too.
class StartupScope : public QObject {
  public:
    StartupScope(std::shared_ptr<device_prefs::DevicePreferencesController> preferences, QObject* parent)
        : QObject(parent),
          preferences(std::move(preferences)),
          deviceLocales(l10n::DeviceLocalesProvider::systemLanguages, this),
          locale(*this->preferences, deviceLocales, this) {}
    std::shared_ptr<device_prefs::DevicePreferencesController> preferences;
    l10n::DeviceLocalesProvider deviceLocales;
    l10n::AppLocaleProvider locale;
};

}  // namespace

StartupSteps StartupSteps::defaults() {
    StartupSteps steps;
    steps.bridgeReady = startupBridgeReady;
    steps.installBeforeOpenHook = [] {
        onboarding::WorkspaceIdentity::beforeOpen() = startupUpdateHealthGate;
        startupUpdateHealthGate();  // the first run is started, not awaited
    };
    // The receipt fonts are the kit's own and carry their licences in its assets folder.
    steps.registerPrinterFontNotices = [] {};
    steps.migrateLegacyData = [] { sandbox_migration::migrateSandboxContainer(); };
    steps.runCustomerDisplayWindowIfNeeded = startupCustomerDisplayCheck;
    steps.initFramelessWindow = main::initFramelessWindow;
    steps.runApp = runOrvikApp;
    return steps;
}

QCoro::Task<WindowControls> initFramelessWindow(const QStringList&) { co_return WindowControls(); }

QCoro::Task<void> orvikMain(engine::UiEngine& engine, QStringList arguments, StartupSteps steps) {
    // The engine may shut down while a step awaits; the guard drops the rest of the start-up.
    QPointer<engine::UiEngine> alive = &engine;
    Q_ASSERT(QCoreApplication::instance());
    co_await steps.bridgeReady();
    if (!alive) co_return;
    steps.installBeforeOpenHook();
    steps.registerPrinterFontNotices();
    steps.migrateLegacyData();
    const bool customerDisplay = co_await steps.runCustomerDisplayWindowIfNeeded(engine);
    if (!alive || customerDisplay) co_return;
    WindowControls controls = co_await steps.initFramelessWindow(arguments);
    if (!alive) co_return;
    setLaunchedAtLogin(launchedAtLoginFrom(arguments));
    steps.runApp(engine, std::move(controls));
}

void runOrvikApp(engine::UiEngine& engine, WindowControls controls) {
    orvik_ui::motion::OrvikFeedback::instance().setSoundPlayer(std::make_shared<orvik_ui::motion::AudioScanSounds>());
    // The app's provider scope, with the start-up's overrides; it lives as long as the root.
    auto container = std::make_shared<providers::ProviderContainer>(
        std::vector<providers::ProviderOverride>{launchedAtLoginOverride(launchedAtLogin())});
    auto* scope = new StartupScope(container->read(device_prefs::devicePreferencesControllerProvider), nullptr);
    OrvikApp::Inputs inputs;
    inputs.container = container.get();
    inputs.locale = &scope->locale;
    // Qt 6.4 has no colour-scheme query: a dark window colour is the platform's dark scheme.
    inputs.systemDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    // Until the gate's inputs (entry choice, workspace bootstrap, local sign-in) are wired,
    // the router starts from their defaults, which the gate sends to "/start".
    const RootContentFactory& registered = rootContentFactory();
    const RootContentFactory factory = registered ? registered : appRouterContent([] { return router::GateInputs{}; });
    inputs.content = factory(scope);
    auto* root = new OrvikApp(inputs);
    scope->setParent(root);
    providers::setProviderContainer(root, container.get());
    QObject::connect(root, &QObject::destroyed, [container] {});
    if (controls) {
        // The controls live as long as the root that shows the frame.
        auto* holder = new QObject(root);
        orvik_ui::window_frame::setWindowControlsProvider(controls.get());
        QObject::connect(holder, &QObject::destroyed, [controls] {
            if (orvik_ui::window_frame::windowControlsProvider() == controls.get())
                orvik_ui::window_frame::setWindowControlsProvider(nullptr);
        });
    }
    engine.setRootView(root);
}

void runMainInEngine(engine::UiEngine& engine) {
    // Started and left running: the task's frame lives until the start-up ends.
    orvikMain(engine, QCoreApplication::arguments());
}

}  // namespace orvik_app::main
