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
