// The device's language: the preferences file, the effective language and its changes.
#include "l10n/app_locale.hpp"
#include "device_prefs/device_preferences_controller.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

using namespace orvik_app::l10n;
using namespace orvik_app::device_prefs;

namespace {

class LanguageChoiceTest : public ::testing::Test {
  protected:
    // The folder does not exist yet: the first write must make it.
    QString path() const { return dir_.path() + QStringLiteral("/support/device.json"); }

    void writeFile(const QByteArray& text) const {
        QDir().mkpath(dir_.path() + QStringLiteral("/support"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
};

TEST_F(LanguageChoiceTest, PreferencesFileReadsDamagedOrOddTextAsNoChoice) {
    struct Case {
        const char* text;  // null: no file at all
        std::optional<QString> language;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"{not json", std::nullopt},
        {"{\"languageCode\":\"s", std::nullopt},
        {"\xff\xfe\x00\x01", std::nullopt},
        {"[\"sw\"]", std::nullopt},
        {"\"sw\"", std::nullopt},
        {"null", std::nullopt},
        {"{}", std::nullopt},
        {"{\"languageCode\":null}", std::nullopt},
        {"{\"languageCode\":12}", std::nullopt},
        {"{\"languageCode\":[\"sw\"]}", std::nullopt},
        {"{\"languageCode\":\"fr\"}", std::nullopt},
        {"{\"languageCode\":\"\"}", std::nullopt},
        {"{\"languageCode\":\"sw\"}", QStringLiteral("sw")},
        {"{\"languageCode\":\"en\"}", QStringLiteral("en")},
        {"{\"languageCode\":\"SW\"}", QStringLiteral("sw")},
        {"{\"languageCode\":\"sw_TZ\"}", QStringLiteral("sw")},
        {"{\"languageCode\":\" en-GB \"}", QStringLiteral("en")},
        {"{\"theme\":\"dark\",\"languageCode\":\"sw\"}", QStringLiteral("sw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<no file>");
        QFile::remove(path());
        if (c.text) writeFile(QByteArray(c.text));
        EXPECT_EQ(readDevicePreferences(path()).languageCode, c.language);
        DevicePreferencesController controller(path());
        EXPECT_TRUE(controller.loading());
        controller.load();
        ASSERT_TRUE(controller.preferences().has_value());
        EXPECT_EQ(controller.preferences()->languageCode, c.language);
    }
}

TEST_F(LanguageChoiceTest, SettingTheLanguageWritesTheWholeDocumentAtOnce) {
    DevicePreferencesController controller(path());
    controller.load();
    QSignalSpy changed(&controller, &DevicePreferencesController::changed);

    controller.setLanguageCode(QStringLiteral("sw-KE"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.preferences()->languageCode, QStringLiteral("sw"));
    EXPECT_EQ(fileText(),
              QByteArray("{\"languageCode\":\"sw\",\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));

    controller.setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(fileText(),
              QByteArray("{\"languageCode\":\"en\",\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));

    // Following the system removes the key.
    controller.setLanguageCode(std::nullopt);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(controller.preferences()->languageCode, std::nullopt);
    EXPECT_EQ(fileText(), QByteArray("{\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));
    // Written through a temporary file that is renamed over the old one: nothing else is left.
    EXPECT_EQ(QDir(dir_.path() + QStringLiteral("/support")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("device.json")});
    EXPECT_EQ(readDevicePreferences(path()), *controller.preferences());
}

TEST_F(LanguageChoiceTest, UnsupportedLanguageIsRefusedAndChangesNothing) {
    DevicePreferencesController controller(path());
    controller.load();
    controller.setLanguageCode(QStringLiteral("sw"));
    QSignalSpy changed(&controller, &DevicePreferencesController::changed);
    for (const char* code : {"fr", "", "swahili", "english", "e"}) {
        SCOPED_TRACE(code);
        try {
            controller.setLanguageCode(QString::fromUtf8(code));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Unsupported language");
            EXPECT_EQ(e.name(), "code");
        }
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(controller.preferences()->languageCode, QStringLiteral("sw"));
    EXPECT_EQ(fileText(),
              QByteArray("{\"languageCode\":\"sw\",\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));
}

TEST_F(LanguageChoiceTest, FailedWriteKeepsTheChoiceInMemory) {
    // The folder cannot be made: a file stands where it should be.
    QFile blocker(dir_.path() + QStringLiteral("/support"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DevicePreferencesController controller(path());
    controller.load();
    QSignalSpy changed(&controller, &DevicePreferencesController::changed);
    EXPECT_NO_THROW(controller.setLanguageCode(QStringLiteral("sw")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.preferences()->languageCode, QStringLiteral("sw"));
    EXPECT_FALSE(writeDevicePreferences(path(), *controller.preferences()));
}

TEST_F(LanguageChoiceTest, EffectiveLanguageFromStoredChoiceThenSystemThenEnglish) {
    struct Case {
        const char* file;  // null: no file
        QStringList system;
        const char* want;
    };
    const Case cases[] = {
        {nullptr, {"fr-FR", "sw-TZ", "en-US"}, "sw"},
        {"{}", {"fr", "de"}, "en"},
        {"{}", {}, "en"},
        {"{}", {"en_GB", "sw"}, "en"},
        {"{\"languageCode\":\"sw\"}", {"en-US"}, "sw"},
        {"{\"languageCode\":\"en\"}", {"sw-TZ"}, "en"},
        {"{\"languageCode\":\"SW\"}", {"en"}, "sw"},
        {"{\"languageCode\":\"fr\"}", {"sw"}, "sw"},
        {"{\"languageCode\":7}", {"fr", "en"}, "en"},
        {"not json", {"sw-KE"}, "sw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "<no file>");
        QFile::remove(path());
        if (c.file) writeFile(c.file);
        DevicePreferencesController preferences(path());
        preferences.load();
        const QStringList system = c.system;
        DeviceLocalesProvider device([system] { return system; });
        AppLocaleProvider locale(preferences, device);
        EXPECT_EQ(locale.locale(), QString::fromUtf8(c.want));
    }
}

TEST_F(LanguageChoiceTest, StoredChoiceCountsOnlyOnceLoaded) {
    writeFile("{\"languageCode\":\"sw\"}");
    DevicePreferencesController preferences(path());
    DeviceLocalesProvider device([] { return QStringList{QStringLiteral("en-US")}; });
    AppLocaleProvider locale(preferences, device);
    QSignalSpy changed(&locale, &AppLocaleProvider::changed);
    EXPECT_EQ(locale.locale(), QStringLiteral("en"));
    preferences.load();
    EXPECT_EQ(locale.locale(), QStringLiteral("sw"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("sw"));
}

TEST_F(LanguageChoiceTest, ChoosingDeviceLanguageTurnsTheAppAtOnce) {
    writeFile("{\"languageCode\":\"sw\"}");
    DevicePreferencesController preferences(path());
    preferences.load();
    DeviceLocalesProvider device([] { return QStringList{QStringLiteral("en-US")}; });
    AppLocaleProvider locale(preferences, device);
    QSignalSpy changed(&locale, &AppLocaleProvider::changed);
    ASSERT_EQ(locale.locale(), QStringLiteral("sw"));
    preferences.setLanguageCode(std::nullopt);
    // No event loop turn needed: the change is seen as it happens.
    EXPECT_EQ(locale.locale(), QStringLiteral("en"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fileText(), QByteArray("{\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));
    // Storing the language already in effect changes nothing that shows.
    preferences.setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(LanguageChoiceTest, SystemLanguageChangeIsFollowedUnlessAChoiceIsStored) {
    QStringList system{QStringLiteral("en-US")};
    int reads = 0;
    DevicePreferencesController preferences(path());
    preferences.load();
    DeviceLocalesProvider device([&] {
        ++reads;
        return system;
    });
    AppLocaleProvider locale(preferences, device);
    QSignalSpy changed(&locale, &AppLocaleProvider::changed);
    ASSERT_EQ(locale.locale(), QStringLiteral("en"));
    device.locales();
    EXPECT_EQ(reads, 1) << "the list is read again only after a change";

    system = {QStringLiteral("fr-FR"), QStringLiteral("sw-TZ")};
    QEvent notice(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &notice);
    EXPECT_EQ(locale.locale(), QStringLiteral("sw"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(device.locales(), system);

    preferences.setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(locale.locale(), QStringLiteral("en"));
    system = {QStringLiteral("sw")};
    device.systemLanguagesChanged();
    EXPECT_EQ(locale.locale(), QStringLiteral("en"));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LanguageChoiceTest, KitLanguageFollowsTheAppLanguage) {
    DevicePreferencesController preferences(path());
    preferences.load();
    DeviceLocalesProvider device([] { return QStringList{QStringLiteral("fr")}; });
    AppLocaleProvider locale(preferences, device);
    orvik_ui::foundation::OrvikThemeHost host;
    host.setLocaleCode(QStringLiteral("sw"));
    bindKitLanguage(locale, host);
    EXPECT_EQ(host.localeCode(), QStringLiteral("en"));
    QSignalSpy repaint(&host, &orvik_ui::foundation::OrvikThemeHost::changed);
    preferences.setLanguageCode(QStringLiteral("sw"));
    EXPECT_EQ(host.localeCode(), QStringLiteral("sw"));
    EXPECT_GE(repaint.count(), 1);
    preferences.setLanguageCode(std::nullopt);
    EXPECT_EQ(host.localeCode(), QStringLiteral("en"));
}

}  // namespace
