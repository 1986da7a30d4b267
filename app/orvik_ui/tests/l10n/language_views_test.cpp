// The setup switch and the settings select of the device's language.
#include "form/orvik_select.hpp"
#include "form/select_options.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/l10n/language_picker.hpp"
#include "orvik_ui/l10n/language_setup.hpp"
#include "shell/round_icon_button.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <vector>

using namespace orvik_ui::l10n;
using orvik_ui::foundation::OrvikThemeHost;

namespace {

// A device whose choice the test sets and whose stores it records.
struct FakeLanguageDevice {
    QString effective = QStringLiteral("en");
    std::optional<QString> stored;
    bool loading = false;
    std::vector<std::optional<QString>> stores;

    OrvikLanguageChoice choice() {
        return {
            .effective = [this] { return effective; },
            .stored = [this] { return stored; },
            .loading = [this] { return loading; },
            .store = [this](const std::optional<QString>& code) { stores.push_back(code); },
        };
    }
};

class LanguageViewsTest : public ::testing::Test {
  protected:
    void TearDown() override { OrvikThemeHost::global().setLocaleCode(QStringLiteral("en")); }
    FakeLanguageDevice device_;
};

TEST_F(LanguageViewsTest, WideSwitchShowsTheLanguageInEffectAndStoresTheOther) {
    device_.effective = QStringLiteral("sw");
    SetupLanguage view(device_.choice());
    showWidgetAt(&view, 900, 40);
    ASSERT_FALSE(view.compactForm());
    ASSERT_NE(view.findChild<QWidget*>(QStringLiteral("language.select")), nullptr);
    auto* english = view.findChild<QWidget*>(QStringLiteral("language.en"));
    auto* swahili = view.findChild<QWidget*>(QStringLiteral("language.sw"));
    ASSERT_TRUE(english && swahili);
    EXPECT_EQ(english->accessibleName(), QStringLiteral("English"));
    EXPECT_EQ(swahili->accessibleName(), QStringLiteral("Kiswahili"));
    EXPECT_TRUE(swahili->property("selected").toBool());
    EXPECT_FALSE(english->property("selected").toBool());

    QTest::mouseClick(swahili, Qt::LeftButton);
    EXPECT_TRUE(device_.stores.empty()) << "the current language does nothing";
    QTest::mouseClick(english, Qt::LeftButton);
    ASSERT_EQ(device_.stores.size(), 1u);
    EXPECT_EQ(device_.stores[0], QStringLiteral("en"));

    // The app turns English: the switch follows once told.
    device_.effective = QStringLiteral("en");
    view.refresh();
    EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("language.en"))->property("selected").toBool());
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("language.sw"))->property("selected").toBool());
}

TEST_F(LanguageViewsTest, CompactButtonNamesTheLanguageItSwitchesTo) {
    struct Case {
        const char* effective;
        const char* buttonName;
        const char* stores;
    };
    const Case cases[] = {{"sw", "English", "en"}, {"en", "Kiswahili", "sw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effective);
        device_.stores.clear();
        device_.effective = QString::fromUtf8(c.effective);
        SetupLanguage view(device_.choice());
        showWidgetAt(&view, 400, 60);
        ASSERT_TRUE(view.compactForm());
        auto* button = view.findChild<orvik_ui::shell::OrvikRoundIconButton*>(QStringLiteral("language.select"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->options().label, QString::fromUtf8(c.buttonName));
        EXPECT_EQ(button->parentWidget()->accessibleName(), QStringLiteral("Language"));
        EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("language.en")), nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(device_.stores.size(), 1u);
        EXPECT_EQ(device_.stores[0], QString::fromUtf8(c.stores));
    }
}

TEST_F(LanguageViewsTest, SwitchChangesFormWithTheWidthAndLabelWithTheCatalogue) {
    SetupLanguage view(device_.choice());
    showWidgetAt(&view, 900, 60);
    EXPECT_FALSE(view.compactForm());
    view.resize(420, 60);
    EXPECT_TRUE(view.compactForm());
    OrvikThemeHost::global().setLocaleCode(QStringLiteral("sw"));
    auto* button = view.findChild<orvik_ui::shell::OrvikRoundIconButton*>(QStringLiteral("language.select"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget()->accessibleName(), QStringLiteral("Lugha"));
    view.resize(800, 60);
    EXPECT_FALSE(view.compactForm());
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("language.sw")), nullptr);
}

TEST_F(LanguageViewsTest, PickerShowsTheStoredChoiceNotTheLanguageInEffect) {
    struct Case {
        std::optional<QString> stored;
        const char* effective;
        const char* value;
        const char* label;
    };
    const Case cases[] = {
        {std::nullopt, "sw", "system", "Device language"},
        {QStringLiteral("sw"), "en", "sw", "Kiswahili"},
        {QStringLiteral("en"), "en", "en", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        device_.stored = c.stored;
        device_.effective = QString::fromUtf8(c.effective);
        LanguagePicker picker(device_.choice());
        EXPECT_EQ(picker.value(), QString::fromUtf8(c.value));
        EXPECT_EQ(picker.select()->selectedLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(picker.select()->objectName(), QStringLiteral("language.select"));
        EXPECT_EQ(picker.select()->accessibleName(), QStringLiteral("Language"));
        EXPECT_TRUE(picker.select()->isEnabledSelect());
    }
}

TEST_F(LanguageViewsTest, PickerIsDisabledWhileLoadingAndSpeaksTheCatalogue) {
    device_.loading = true;
    LanguagePicker picker(device_.choice());
    EXPECT_FALSE(picker.select()->isEnabledSelect());
    device_.loading = false;
    device_.stored = QStringLiteral("sw");
    picker.refresh();
    EXPECT_TRUE(picker.select()->isEnabledSelect());
    EXPECT_EQ(picker.value(), QStringLiteral("sw"));

    device_.stored = std::nullopt;
    OrvikThemeHost::global().setLocaleCode(QStringLiteral("sw"));
    EXPECT_EQ(picker.select()->selectedLabel(), QStringLiteral("Lugha ya kifaa"));
    EXPECT_EQ(picker.select()->accessibleName(), QStringLiteral("Lugha"));
}

TEST_F(LanguageViewsTest, PickerChoicesStoreOrClear) {
    LanguagePicker picker(device_.choice());
    picker.choose(QVariant());
    EXPECT_TRUE(device_.stores.empty()) << "a choice of nothing does nothing";
    picker.choose(QStringLiteral("sw"));
    picker.choose(QStringLiteral("system"));
    picker.choose(QStringLiteral("en"));
    const std::vector<std::optional<QString>> want{QStringLiteral("sw"), std::nullopt, QStringLiteral("en")};
    EXPECT_EQ(device_.stores, want);
}

TEST_F(LanguageViewsTest, PickerRowClickStoresIt) {
    OverlayStage stage(1000, 700, true, /*active=*/true);
    device_.stored = QStringLiteral("sw");
    auto* picker = new LanguagePicker(device_.choice(), &stage.window);
    picker->resize(320, 40);
    picker->show();
    QApplication::processEvents();
    QTest::mouseClick(picker->select()->trigger(), Qt::LeftButton);
    ASSERT_TRUE(picker->select()->isOpen());
    auto* view = picker->select()->optionsList()->listView();
    // Rows in order: Device language, English, Kiswahili.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QApplication::processEvents();
    ASSERT_EQ(device_.stores.size(), 1u);
    EXPECT_EQ(device_.stores[0], std::nullopt);
}

void shootLanguageViews(const QString& locale) {
    auto build = [] {
        static FakeLanguageDevice device;
        device.effective = QStringLiteral("sw");
        device.stored = QStringLiteral("sw");
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new SetupLanguage(device.choice()));
        column->addWidget(new LanguagePicker(device.choice()));
        return w;
    };
    // Wide windows show the two names; phones the round button.
    expectDistinctShots(shootFamily(QStringLiteral("language-choice"), build, 640, locale));
    expectDistinctShots(shootFamily(QStringLiteral("language-choice-compact"), build, 360, locale));
}

TEST(DesignKitGallery, LanguageChoiceEnglish) { shootLanguageViews(QStringLiteral("en")); }

TEST(DesignKitGallery, LanguageChoiceSwahili) { shootLanguageViews(QStringLiteral("sw")); }

}  // namespace
