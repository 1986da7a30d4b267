// The language pickers over the real device preferences and app language.
#include "l10n/app_locale.hpp"
#include "device_prefs/device_preferences_controller.hpp"
#include "l10n/language_views.hpp"
#include "orvik_ui/l10n/language_picker.hpp"
#include "orvik_ui/l10n/language_setup.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace orvik_app::l10n;
using namespace orvik_app::device_prefs;

namespace {

class LanguageViewsFlowTest : public ::testing::Test {
  protected:
    void start(const QByteArray& file, const QStringList& system) {
        if (!file.isNull()) {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        preferences_ = std::make_unique<DevicePreferencesController>(path());
        preferences_->load();
        device_ = std::make_unique<DeviceLocalesProvider>([system] { return system; });
        appLocale_ = std::make_unique<AppLocaleProvider>(*preferences_, *device_);
    }

    QString path() const { return dir_.path() + QStringLiteral("/device.json"); }

    QByteArray fileText() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static bool selected(const QWidget* view, const char* key) {
        const QWidget* option = view->findChild<QWidget*>(QString::fromLatin1(key));
        return option && option->property("selected").toBool();
    }

    QTemporaryDir dir_;
    std::unique_ptr<DevicePreferencesController> preferences_;
    std::unique_ptr<DeviceLocalesProvider> device_;
    std::unique_ptr<AppLocaleProvider> appLocale_;
};

TEST_F(LanguageViewsFlowTest, ChoosingDeviceLanguageClearsTheStoredChoiceAndEveryViewFollows) {
    start("{\"languageCode\":\"sw\"}", {QStringLiteral("en-US")});
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(900, 200);
    auto* setup = makeSetupLanguage(*preferences_, *appLocale_, &window);
    auto* picker = makeLanguagePicker(*preferences_, *appLocale_, &window);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(appLocale_->locale(), QStringLiteral("sw"));
    EXPECT_EQ(picker->value(), QStringLiteral("sw"));
    EXPECT_TRUE(selected(setup, "language.sw"));

    picker->choose(QStringLiteral("system"));
    EXPECT_EQ(appLocale_->locale(), QStringLiteral("en"));
    EXPECT_EQ(fileText(), QByteArray("{\"touchKeypad\":false,\"posCatalogueLayout\":\"grid\"}"));
    EXPECT_EQ(picker->value(), QStringLiteral("system"));
    EXPECT_TRUE(selected(setup, "language.en"));
    EXPECT_FALSE(selected(setup, "language.sw"));
}

TEST_F(LanguageViewsFlowTest, SetupSwitchShowsTheSystemLanguageWhileFollowingIt) {
    start(QByteArray(), {QStringLiteral("fr-FR"), QStringLiteral("sw-TZ")});
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(400, 200);
    auto* setup = makeSetupLanguage(*preferences_, *appLocale_, &window);
    auto* picker = makeLanguagePicker(*preferences_, *appLocale_, &window);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(setup->current(), QStringLiteral("sw"));
    ASSERT_TRUE(setup->compactForm());
    auto* button = setup->findChild<QWidget*>(QStringLiteral("language.select"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("English"));
    // Nothing is stored: the settings select says so.
    EXPECT_EQ(picker->value(), QStringLiteral("system"));
    EXPECT_EQ(fileText(), QByteArray("<missing>"));
}

}  // namespace
