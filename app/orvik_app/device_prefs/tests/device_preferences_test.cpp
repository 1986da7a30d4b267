#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "device_prefs/device_preferences.hpp"
#include "device_prefs/device_preferences_controller.hpp"
#include "orvik_common/time/time_text.hpp"
#include "support/app_harness.hpp"

namespace device_preferences_test {

using namespace orvik_app::device_prefs;

class DevicePreferencesTest : public ::testing::Test {
  protected:
    // The folder does not exist yet: the first write must make it.
    QString path() const { return folder_.filePath("support/device.json"); }
    void writeFile(const QByteArray& text) const {
        QDir().mkpath(folder_.filePath("support"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    DevicePreferences loaded(const QByteArray& text) {
        writeFile(text);
        DevicePreferencesController controller(path());
        controller.load();
        return *controller.preferences();
    }

    QTemporaryDir folder_;
};

TEST_F(DevicePreferencesTest, AFreshDeviceHasTheDefaultsAndItsFirstChangeWritesAShortDocument) {
    DevicePreferencesController controller(path());
    EXPECT_TRUE(controller.loading());
    controller.load();
    ASSERT_TRUE(controller.preferences());
    EXPECT_EQ(*controller.preferences(), DevicePreferences{});
    EXPECT_FALSE(controller.loadReport());
    const DevicePreferences defaults;
    EXPECT_TRUE(defaults.haptics && defaults.scanSounds && defaults.onlineOrderNotify);
    EXPECT_EQ(defaults.posTileSize, PosTileSize::automatic);
    EXPECT_EQ(fileText(), QByteArray("<missing>"));

    controller.setMenuPinned(true);
    EXPECT_EQ(fileText(), QByteArray(R"({"touchKeypad":false,"posCatalogueLayout":"grid","menuPinned":true})"));
}

TEST_F(DevicePreferencesTest, ReadsEachKeyByItsOwnRule) {
    const DevicePreferences defaults;
    struct Case {
        const char* text;
        std::function<bool(const DevicePreferences&)> holds;
    };
    const Case cases[] = {
        // A strict key of the wrong type makes the whole file the defaults.
        {R"({"haptics":"yes","menuPinned":true})", [&](const DevicePreferences& p) { return p == defaults; }},
        {R"({"lastLocalUserId":5,"touchKeypad":true})", [&](const DevicePreferences& p) { return p == defaults; }},
        {R"({"keepInTray":"no","touchKeypad":true})", [&](const DevicePreferences& p) { return p == defaults; }},
        {R"({"posFavoriteProductIds":"p-1","touchKeypad":true})",
         [&](const DevicePreferences& p) { return p == defaults; }},
        // Forgiving keys fall back alone.
        {R"({"posTileSize":"medium","menuPinned":true})",
         [](const DevicePreferences& p) { return p.posTileSize == PosTileSize::automatic && p.menuPinned; }},
        {R"({"posTileSize":"large","posCatalogueLayout":"list"})",
         [](const DevicePreferences& p) {
             return p.posTileSize == PosTileSize::large && p.posCatalogueLayout == PosCatalogueLayout::list;
         }},
        {R"({"keypadBubble":[1.5,-2]})",
         [](const DevicePreferences& p) {
             return p.keypadBubble == PreferencePoint{1, 0};
         }},
        {R"({"keypadBubble":[0.5],"keypadPanel":[0.5,"x"]})",
         [](const DevicePreferences& p) { return !p.keypadBubble && !p.keypadPanel; }},
        {R"({"posFavoriteProductIds":["p-2"," ","p-1",7]})",
         [](const DevicePreferences& p) {
             return p.posFavoriteProductIds == std::set<QString>{"p-1", "p-2"};
         }},
        {R"({"posLocationId":"  loc-1 ","entryChoice":"till","askEntryChoice":"true"})",
         [](const DevicePreferences& p) {
             return p.posLocationId == QStringLiteral("loc-1") && p.entryChoice == QStringLiteral("till") &&
                    !p.askEntryChoice;
         }},
        {R"({"posLocationId":"   ","entryChoice":"kiosk","languageCode":"fr"})",
         [](const DevicePreferences& p) { return !p.posLocationId && !p.entryChoice && !p.languageCode; }},
        {R"({"cloudHandshakes":{"co-1":"merge","co-2":3},"haptics":false,"keepInTray":true})",
         [](const DevicePreferences& p) {
             return p.cloudHandshakes == std::map<QString, QString>{{"co-1", "merge"}} && !p.haptics &&
                    p.keepInTray == true && !p.startAtLogin;
         }},
        {R"({"updateSnoozeKey":"1.2.0","updateSnoozeUntil":"not a time"})",
         [](const DevicePreferences& p) {
             return p.updateSnoozeKey == QStringLiteral("1.2.0") && !p.updateSnoozeUntil;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.holds(loaded(c.text)));
    }
}

TEST_F(DevicePreferencesTest, ADamagedFileGivesTheDefaultsWithAReportAndTheNextChangeRepairsIt) {
    for (const char* damaged : {"{not json", "[1,2]", R"({"scanSounds":1})"}) {
        SCOPED_TRACE(damaged);
        writeFile(damaged);
        DevicePreferencesController controller(path());
        controller.load();
        EXPECT_EQ(*controller.preferences(), DevicePreferences{});
        ASSERT_TRUE(controller.loadReport());
        EXPECT_NE(controller.loadReport()->find("were read as the defaults"), std::string::npos);
        EXPECT_EQ(fileText(), QByteArray(damaged));  // untouched until a change
        controller.setScanSounds(false);
        EXPECT_EQ(fileText(), QByteArray(R"({"touchKeypad":false,"posCatalogueLayout":"grid","scanSounds":false})"));
    }
}

TEST_F(DevicePreferencesTest, EverySetterPublishesAtOnceAndWritesTheDocumentInItsKeyOrder) {
    DevicePreferencesController controller(path());
    controller.load();
    QSignalSpy changed(&controller, &DevicePreferencesController::changed);
    const auto until = orvik_common::time::parse_rfc3339("2026-05-01T12:30:00+03:00").value();
    controller.rememberLastLocalUser("u-1");
    controller.setLanguageCode(QStringLiteral("SW_tz"));
    controller.setTouchKeypad(true);
    controller.recordCloudHandshake("co-1", "replace");
    controller.setPosCatalogueLayout(PosCatalogueLayout::list);
    controller.setPosTileSize(PosTileSize::small);
    controller.togglePosFavorite("p-2");
    controller.togglePosFavorite("p-1");
    controller.togglePosFavorite("p-3");
    controller.togglePosFavorite("p-3");  // twice: as it was
    controller.setPosLocation("loc-1");
    controller.setEntryChoice(QStringLiteral("pos"));
    controller.snoozeStoreUpdate("2.0.0", until);
    controller.setMenuPinned(true);
    controller.dismissSetupGuide();
    controller.dismissPicturesBanner();
    controller.markPicturesPromptSeen();
    controller.setKeypadBubble({0.25, 0.75});
    controller.setKeypadPanel({1, 0});
    controller.setHaptics(false);
    controller.setScanSounds(false);
    controller.setOnlineOrderNotify(false);
    controller.setKeepInTray(false);
    controller.setStartAtLogin(true);
    controller.markPushPromptSeen();
    EXPECT_EQ(changed.count(), 25);
    EXPECT_EQ(controller.preferences()->languageCode, QStringLiteral("sw"));
    EXPECT_EQ(fileText(),
              QByteArray(R"({"lastLocalUserId":"u-1","languageCode":"sw","touchKeypad":true,)"
                         R"("cloudHandshakes":{"co-1":"replace"},"posCatalogueLayout":"list","posTileSize":"small",)"
                         R"("posFavoriteProductIds":["p-1","p-2"],"posLocationId":"loc-1","entryChoice":"pos",)"
                         R"("updateSnoozeKey":"2.0.0","updateSnoozeUntil":"2026-05-01T09:30:00.000Z",)"
                         R"("menuPinned":true,"setupGuideDismissed":true,"picturesBannerDismissed":true,)"
                         R"("picturesPromptSeen":true,"keypadBubble":[0.25,0.75],"keypadPanel":[1.0,0.0],)"
                         R"("haptics":false,"scanSounds":false,"onlineOrderNotify":false,"keepInTray":false,)"
                         R"("startAtLogin":true,"pushPromptSeen":true})"));
    // The file reads back as what was published.
    DevicePreferencesController reread(path());
    reread.load();
    EXPECT_EQ(*reread.preferences(), *controller.preferences());
}

TEST_F(DevicePreferencesTest, TheEntryChoiceAndTheQuestionMoveTogether) {
    DevicePreferencesController controller(path());
    controller.load();
    controller.setEntryChoice(QStringLiteral("till"));
    controller.setAskEntryChoice(true);
    EXPECT_TRUE(controller.preferences()->askEntryChoice);
    EXPECT_FALSE(controller.preferences()->entryChoice);
    controller.setEntryChoice(QStringLiteral("cloud"));
    EXPECT_FALSE(controller.preferences()->askEntryChoice);
    controller.setAskEntryChoice(false);
    EXPECT_EQ(controller.preferences()->entryChoice, QStringLiteral("cloud"));  // no remember: the choice stays
    controller.setAskEntryChoice(false, QStringLiteral("pos"));
    EXPECT_EQ(controller.preferences()->entryChoice, QStringLiteral("pos"));
    controller.setAskEntryChoice(true);
    controller.setEntryChoice(std::nullopt);
    EXPECT_TRUE(controller.preferences()->askEntryChoice);  // clearing leaves the question as it is
    EXPECT_FALSE(controller.preferences()->entryChoice);
}

TEST_F(DevicePreferencesTest, PlatformDefaultsForTheKeypadTheTrayAndStartAtLogin) {
    DevicePreferences unset;
    DevicePreferences set;
    set.touchKeypad = true;
    set.keepInTray = false;
    set.startAtLogin = true;
    struct Case {
        const char* platform;
        bool keypad, tray, login;    // with `set`
        bool unsetTray, unsetLogin;  // with nothing stored
    };
    for (const Case& c :
         {Case{"linux", true, false, true, false, false}, Case{"windows", true, false, true, true, true},
          Case{"macos", true, false, true, false, false}, Case{"web", false, false, true, false, false}}) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(touchKeypadOn(set, c.platform), c.keypad);
        EXPECT_EQ(keepInTrayOn(set, c.platform), c.tray);
        EXPECT_EQ(startAtLoginOn(set, c.platform), c.login);
        EXPECT_EQ(keepInTrayOn(unset, c.platform), c.unsetTray);
        EXPECT_EQ(startAtLoginOn(unset, c.platform), c.unsetLogin);
        EXPECT_FALSE(touchKeypadOn(unset, c.platform));
    }
}

TEST(DevicePreferencesProvidersTest, ProvidersReadTheAppSupportFileAndFollowTheController) {
    app_test::AppHarness harness;
    {
        QFile file(harness.pathUnder("device.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"posTileSize":"large","haptics":false})");
    }
    auto& container = harness.container();
    EXPECT_EQ(container.read(posTileSizeProvider), PosTileSize::large);
    QObject watcher;
    std::vector<bool> sounds;
    int tileChanges = 0;
    container.watch(scanSoundsProvider, &watcher, [&](bool on) { sounds.push_back(on); });
    container.watch(posTileSizeProvider, &watcher, [&](PosTileSize) { ++tileChanges; });
    EXPECT_FALSE(container.read(hapticsProvider));
    const auto controller = container.read(devicePreferencesControllerProvider);
    controller->setScanSounds(false);
    controller->setScanSounds(true);
    EXPECT_EQ(sounds, (std::vector<bool>{false, true}));
    EXPECT_EQ(tileChanges, 0);  // only its own value moves it
    EXPECT_EQ(container.read(devicePreferencesProvider).posTileSize, PosTileSize::large);
    EXPECT_TRUE(QFile::exists(harness.pathUnder("device.json")));
}

}  // namespace device_preferences_test
