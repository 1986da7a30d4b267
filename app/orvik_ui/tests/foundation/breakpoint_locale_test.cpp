#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <gtest/gtest.h>

#include <QWidget>

using namespace orvik_ui::foundation;

namespace {

TEST(Breakpoint, WidthThresholds) {
    const std::pair<double, OrvikBreakpoint> cases[] = {
        {0, OrvikBreakpoint::compact},     {599.9, OrvikBreakpoint::compact}, {600, OrvikBreakpoint::medium},
        {899.99, OrvikBreakpoint::medium}, {900, OrvikBreakpoint::expanded},  {2400, OrvikBreakpoint::expanded}};
    for (auto [w, want] : cases) EXPECT_EQ(orvikBreakpointForWidth(w), want) << w;
    EXPECT_EQ(toString(OrvikBreakpoint::medium), "OrvikBreakpoint.medium");
}

TEST(Breakpoint, FollowsTheWindowOfAWidget) {
    QWidget window;
    auto* child = new QWidget(&window);
    child->resize(100, 10);
    window.resize(599, 400);
    EXPECT_TRUE(isCompact(child));
    window.resize(600, 400);
    EXPECT_EQ(orvikBreakpointOf(child), OrvikBreakpoint::medium);
    window.resize(1280, 860);
    EXPECT_EQ(orvikBreakpointOf(child), OrvikBreakpoint::expanded);
}

TEST(Locale, ParseTable) {
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {{std::nullopt, std::nullopt},
                                                                               {"sw", "sw"},
                                                                               {"sw-TZ", "sw"},
                                                                               {"SW_tz", "sw"},
                                                                               {"  sw  ", "sw"},
                                                                               {"EN-gb", "en"},
                                                                               {"en", "en"},
                                                                               {"fr", std::nullopt},
                                                                               {"", std::nullopt},
                                                                               {"swa", std::nullopt}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(OrvikLocale::parse(text), want) << text.value_or("<none>").toStdString();
}

TEST(Locale, ResolveTable) {
    struct Case {
        std::optional<QString> saved;
        QStringList preferred;
        const char* want;
    };
    const Case cases[] = {
        {"fr", {"fr_FR", "sw_TZ"}, "sw"},
        {"fr", {"fr"}, "en"},
        {"EN-gb", {"sw"}, "en"},
        {std::nullopt, {}, "en"},
        {std::nullopt, {"de", "en_US", "sw"}, "en"},
        {"sw", {"en"}, "sw"},
    };
    for (const Case& c : cases) EXPECT_EQ(OrvikLocale::resolve(c.saved, c.preferred), c.want);
}

TEST(Locale, AcceptLanguage) {
    EXPECT_EQ(OrvikLocale::acceptLanguage("sw"), "sw,en;q=0.8");
    EXPECT_EQ(OrvikLocale::acceptLanguage("en"), "en");
    EXPECT_EQ(OrvikLocale::acceptLanguage("fr"), "en");
}

TEST(UiDefaults, SwahiliFormsOnlyForTheSwahiliCatalogue) {
    const OrvikLocalizations en{"en"}, sw{"sw"};
    EXPECT_EQ(OrvikUiDefaults::uiDefault(sw, "Nothing to show."), "Hakuna cha kuonyesha.");
    EXPECT_EQ(OrvikUiDefaults::uiDefault(sw, "Add"), "Ongeza");
    EXPECT_EQ(OrvikUiDefaults::uiDefault(en, "Add"), "Add");
    EXPECT_EQ(OrvikUiDefaults::uiDefault(sw, "Something else"), "Something else");
}

}  // namespace
