#include "engine/ui_engine.hpp"
#include "l10n/app_locale.hpp"
#include "device_prefs/device_preferences_controller.hpp"
#include "main/launch_flags.hpp"
#include "main/launch_providers.hpp"
#include "providers/provider.hpp"
#include "providers/provider_scope.hpp"
#include "main/orvik_app_root.hpp"
#include "main/root_content.hpp"
#include "main/router_root_content.hpp"
#include "main/startup.hpp"
#include "theme_mode/theme_mode_controller.hpp"

#include "orvik_ui/motion/audio_scan_sounds.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace orvik_app;
using namespace orvik_app::main;

namespace {

TEST(LaunchFlags, OnlyTheExactAutostartArgumentCounts) {
    struct Case {
        QStringList arguments;
        bool atLogin;
    };
    const Case cases[] = {{{"orvik"}, false},
                          {{"orvik", "--autostart"}, true},
                          {{"orvik", "--minimised", "--autostart"}, true},
                          {{"orvik", "--autostart=1"}, false},
                          {{"orvik", "-autostart"}, false},
                          {{}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(launchedAtLoginFrom(c.arguments), c.atLogin) << c.arguments.join(' ').toStdString();
}

// Start-up steps that record their order; the bridge answers one event-loop turn later.
struct RecordedStartup {
    QStringList steps;
    bool customerDisplay = false;
    StartupSteps make() {
        StartupSteps s;
        s.bridgeReady = [this]() -> QCoro::Task<void> {
            steps << "bridge asked";
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5);
            co_await timer;
            steps << "bridge ready";
        };
        s.installBeforeOpenHook = [this] { steps << "before-open hook"; };
        s.registerPrinterFontNotices = [this] { steps << "font notices"; };
        s.migrateLegacyData = [this] { steps << "migration"; };
        s.runCustomerDisplayWindowIfNeeded = [this](engine::UiEngine&) -> QCoro::Task<bool> {
            steps << "customer display?";
            co_return customerDisplay;
        };
        s.initFramelessWindow = [this](const QStringList&) -> QCoro::Task<WindowControls> {
            steps << "frameless window";
            co_return WindowControls();
        };
        s.runApp = [this](engine::UiEngine&, WindowControls) {
            steps << QStringLiteral("run app (at login: %1)").arg(launchedAtLogin());
        };
        return s;
    }
};

TEST(Startup, StepsRunInOrderAndNothingPassesTheBridgeBeforeItIsReady) {
    engine::UiEngine engine;
    RecordedStartup recorded;
    setLaunchedAtLogin(false);
    orvikMain(engine, {"orvik", "--autostart"}, recorded.make());
    EXPECT_EQ(recorded.steps, QStringList{"bridge asked"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.steps.size() == 8; }));
    EXPECT_EQ(recorded.steps,
              QStringList({"bridge asked", "bridge ready", "before-open hook", "font notices", "migration",
                           "customer display?", "frameless window", "run app (at login: 1)"}));
    setLaunchedAtLogin(false);
}

TEST(Startup, TheCustomerDisplaysEngineNeverStartsTheApp) {
    engine::UiEngine engine({"multi_window", "1", "{}"});
    RecordedStartup recorded;
    recorded.customerDisplay = true;
    orvikMain(engine, {"orvik", "--autostart"}, recorded.make());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.steps.contains("customer display?"); }));
    QTest::qWait(20);
    EXPECT_EQ(recorded.steps.last(), "customer display?");
    EXPECT_FALSE(launchedAtLogin());
}

TEST(Startup, AnEngineGoneWhileTheBridgeStartsDropsTheRest) {
    auto* engine = new engine::UiEngine;
    RecordedStartup recorded;
    orvikMain(*engine, {"orvik"}, recorded.make());
    delete engine;
    QTest::qWait(30);
    EXPECT_EQ(recorded.steps, QStringList({"bridge asked", "bridge ready"}));
}

TEST(Startup, TheRealStartUpPutsTheRootViewInTheEngineWithAFreshSoundPlayer) {
    // The start-up reads the device preferences and may migrate into the data folder: a temporary one.
    QTemporaryDir dataHome;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    auto& feedback = orvik_ui::motion::OrvikFeedback::instance();
    feedback.setSoundPlayer(nullptr);
    engine::EngineView view;
    orvikMain(*view.engine(), {"orvik"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.engine()->rootView() != nullptr; }, 10000));
    auto* root = qobject_cast<OrvikApp*>(view.engine()->rootView());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->objectName(), "orvik.root");
    EXPECT_EQ(root->windowTitle(), "Orvik");
    EXPECT_EQ(root->parentWidget(), &view);
    // The root carries the app's provider scope, with the start-up's launch flag in it.
    providers::ProviderContainer* scope = providers::providerContainerOf(root);
    ASSERT_NE(scope, nullptr);
    EXPECT_FALSE(scope->read(launchedAtLoginProvider));
    // A first start has no entry choice: the gate holds the device at the entry screen.
    EXPECT_EQ(root->shownLocation(), "/start");
    EXPECT_NE(root->page(), nullptr);
    auto* sounds = dynamic_cast<orvik_ui::motion::AudioScanSounds*>(feedback.soundPlayer());
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->players().empty());
    feedback.setSoundPlayer(nullptr);
    qputenv("XDG_DATA_HOME", savedDataHome);
}

// Root content that shows a label naming its location.
class LabelContent : public RootContent {
  public:
    QString current = "/start";
    QString location() const override { return current; }
    QWidget* viewFor(const QString& location, QWidget* parent) override {
        auto* label = new QLabel(location, parent);
        label->setObjectName("page" + location);
        return label;
    }
    void go(const QString& location) {
        current = location;
        emit locationChanged(location);
    }
};

TEST(RootView, ShowsTheContentsLocationAndFollowsItsChanges) {
    providers::ProviderContainer container;
    LabelContent content;
    OrvikApp root({&container, nullptr, &content, false});
    EXPECT_EQ(root.shownLocation(), "/start");
    ASSERT_NE(root.findChild<QLabel*>("page/start"), nullptr);
    content.go("/lock");
    EXPECT_EQ(root.shownLocation(), "/lock");
    EXPECT_EQ(root.page(), root.findChild<QLabel*>("page/lock"));
    QPointer<QLabel> old = root.findChild<QLabel*>("page/start");
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }));
}

TEST(RootView, ThemeModeDecidesDark) {
    qunsetenv("ORVIK_THEME_MODE");
    providers::ProviderContainer container;
    auto& themeMode = container.read(theme_mode::themeModeProvider.notifier());
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    {
        OrvikApp root({&container, nullptr, nullptr, true});
        EXPECT_TRUE(host.dark());  // system mode on a dark platform
        themeMode.cycle();         // light
        EXPECT_FALSE(host.dark());
        themeMode.cycle();  // dark
        EXPECT_TRUE(host.dark());
    }
    host.setDark(false);
}

TEST(RootView, TheRefusedHubWriteSentenceFollowsTheAppsLanguage) {
    using orvik_native::workspace::HubManagedWrite;
    QTemporaryDir dir;
    device_prefs::DevicePreferencesController preferences(dir.filePath("device.json"));
    preferences.load();
    l10n::DeviceLocalesProvider deviceLocales([] { return QStringList{"sw-TZ"}; });
    l10n::AppLocaleProvider locale(preferences, deviceLocales);
    providers::ProviderContainer container;
    {
        OrvikApp root({&container, &locale, nullptr, false});
        EXPECT_STREQ(HubManagedWrite().what(), "Hii inasimamiwa kwenye kifaa kikuu. Fanya badiliko hapo.");
        preferences.setLanguageCode(QStringLiteral("en"));
        EXPECT_STREQ(HubManagedWrite().what(), "This is managed on the main device. Make the change there.");
        EXPECT_EQ(orvik_ui::foundation::OrvikThemeHost::global().localeCode(), "en");
    }
    HubManagedWrite::describe = {};
}

TEST(RootView, TheRouterDecidesThePageAndTheGateRedirectsIt) {
    router::GateInputs gate;
    const RootContentFactory factory = appRouterContent([&gate] { return gate; });
    QObject owner;
    auto* content = static_cast<RouterRootContent*>(factory(&owner));
    providers::ProviderContainer container;
    OrvikApp root({&container, nullptr, content, false});
    EXPECT_EQ(root.shownLocation(), "/start");

    struct Case {
        router::GateInputs inputs;
        const char* location;
    };
    router::GateInputs locked;
    locked.entryChoice = router::EntryChoice::pos;
    locked.bootstrap = router::BootstrapState::activeWorkspace;
    locked.localAuthTarget = QStringLiteral("/lock");
    router::GateInputs admin = locked;
    admin.localAuthTarget = QStringLiteral("/local-admin");
    router::GateInputs noWorkspace = locked;
    noWorkspace.bootstrap = router::BootstrapState::noActiveWorkspace;
    router::GateInputs cloud;
    cloud.entryChoice = router::EntryChoice::cloud;
    const Case cases[] = {
        {locked, "/lock"}, {admin, "/local-admin"}, {noWorkspace, "/onboarding"}, {cloud, "/monitor"}};
    for (const Case& c : cases) {
        gate = c.inputs;
        content->router().refresh();
        EXPECT_EQ(root.shownLocation(), c.location);
        EXPECT_NE(root.page(), nullptr);
    }
    // Once the gate clears, a page the router knows shows inside the root.
    gate = locked;
    gate.localAuthTarget.reset();
    content->router().go("/app/home");
    EXPECT_EQ(root.shownLocation(), "/app/home");
    EXPECT_NE(root.page(), nullptr);
}

}  // namespace
