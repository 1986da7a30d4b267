#include "theme_mode/theme_mode_controller.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace orvik_app::theme_mode;

namespace {

TEST(ThemeMode, TheEnvironmentValueMustMatchExactly) {
    struct Case {
        std::optional<QString> value;
        ThemeMode mode;
    };
    const Case cases[] = {{std::nullopt, ThemeMode::system}, {"light", ThemeMode::light},  {"dark", ThemeMode::dark},
                          {"Dark", ThemeMode::system},       {" dark", ThemeMode::system}, {"", ThemeMode::system},
                          {"system", ThemeMode::system}};
    for (const Case& c : cases)
        EXPECT_EQ(themeModeFromEnvironment(c.value), c.mode) << c.value.value_or("<none>").toStdString();
}

TEST(ThemeMode, ControllerStartsFromTheEnvironmentAndCyclesThroughAllThree) {
    qputenv("ORVIK_THEME_MODE", "dark");
    EXPECT_EQ(ThemeModeController().state(), ThemeMode::dark);
    qunsetenv("ORVIK_THEME_MODE");
    ThemeModeController controller;
    ASSERT_EQ(controller.state(), ThemeMode::system);
    QSignalSpy changes(&controller, &ThemeModeController::changed);
    EXPECT_EQ(controller.cycle(), ThemeMode::light);
    EXPECT_EQ(controller.cycle(), ThemeMode::dark);
    EXPECT_EQ(controller.cycle(), ThemeMode::system);
    EXPECT_EQ(controller.state(), ThemeMode::system);
    EXPECT_EQ(changes.count(), 3);
}

TEST(ThemeMode, SystemFollowsThePlatformAndTheOthersDoNot) {
    EXPECT_TRUE(isDark(ThemeMode::system, true));
    EXPECT_FALSE(isDark(ThemeMode::system, false));
    EXPECT_FALSE(isDark(ThemeMode::light, true));
    EXPECT_TRUE(isDark(ThemeMode::dark, false));
}

}  // namespace

#include "main/launch_providers.hpp"
#include "platform_support/platform_providers.hpp"
#include "theme_mode/theme_mode_provider.hpp"

namespace {

TEST(ShellProviders, ThemeModeCyclesInTheContainerAndTheStartUpValuesCanBeOverridden) {
    qputenv("ORVIK_THEME_MODE", "light");
    orvik_app::providers::ProviderContainer container;
    EXPECT_EQ(container.read(themeModeProvider), ThemeMode::light);
    auto& notifier = container.read(themeModeProvider.notifier());
    EXPECT_EQ(notifier.cycle(), ThemeMode::dark);
    EXPECT_EQ(container.read(themeModeProvider), ThemeMode::dark);
    EXPECT_EQ(notifier.cycle(), ThemeMode::system);
    qunsetenv("ORVIK_THEME_MODE");

    EXPECT_EQ(container.read(orvik_app::platform_support::hostPlatformProvider), "linux");
    EXPECT_FALSE(container.read(orvik_app::main::launchedAtLoginProvider));
    orvik_app::providers::ProviderContainer atLogin({orvik_app::main::launchedAtLoginOverride(true)});
    EXPECT_TRUE(atLogin.read(orvik_app::main::launchedAtLoginProvider));
}

}  // namespace
