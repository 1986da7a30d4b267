#include "theme_mode/theme_mode_controller.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(orvik_app::providers::ProviderContainer().read(themeModeProvider), ThemeMode::dark);
    qunsetenv("ORVIK_THEME_MODE");
    orvik_app::providers::ProviderContainer container;
    ASSERT_EQ(container.read(themeModeProvider), ThemeMode::system);
    int changes = 0;
    const auto subscription = container.listen(themeModeProvider, [&](ThemeMode) { ++changes; });
    auto& controller = container.read(themeModeProvider.notifier());
    EXPECT_EQ(controller.cycle(), ThemeMode::light);
    EXPECT_EQ(controller.cycle(), ThemeMode::dark);
    EXPECT_EQ(controller.cycle(), ThemeMode::system);
    EXPECT_EQ(container.read(themeModeProvider), ThemeMode::system);
    EXPECT_EQ(changes, 3);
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

namespace {

TEST(ShellProviders, TheHostPlatformIsLinuxAndTheLaunchFlagIsOverriddenAtStartUp) {
    orvik_app::providers::ProviderContainer container;
    EXPECT_EQ(container.read(orvik_app::platform_support::hostPlatformProvider), "linux");
    EXPECT_FALSE(container.read(orvik_app::main::launchedAtLoginProvider));
    orvik_app::providers::ProviderContainer atLogin({orvik_app::main::launchedAtLoginOverride(true)});
    EXPECT_TRUE(atLogin.read(orvik_app::main::launchedAtLoginProvider));
}

}  // namespace
