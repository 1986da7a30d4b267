#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QWidget>

using namespace orvik_ui::foundation;

namespace {

QRgb rgba(const QColor& c) { return c.rgba(); }

TEST(CompactTokens, BuiltInSetsCountAsLightAndDarkByCanvasLuminance) {
    EXPECT_FALSE(OrvikCompactTokens::light().isDark());
    EXPECT_TRUE(OrvikCompactTokens::dark().isDark());
    EXPECT_NEAR(relativeLuminance(OrvikCompactTokens::light().canvas), 0.90, 0.01);
    EXPECT_NEAR(relativeLuminance(OrvikCompactTokens::dark().canvas), 0.009, 0.002);
}

TEST(CompactTokens, DerivedValuesOfTheBuiltInSets) {
    const auto& l = OrvikCompactTokens::light();
    const auto& d = OrvikCompactTokens::dark();
    struct Case {
        const char* name;
        QColor light, dark;
        QRgb wantLight, wantDark;
    };
    const Case cases[] = {
        {"scrim", l.scrim(), d.scrim(), 0x570F2B47, 0x8C000000},
        {"fill", l.fill(), d.fill(), 0xFF0F2B47, 0xFFFFFFFF},
        {"onKnob", l.onKnob(), d.onKnob(), 0xFF0F2B47, 0xFFFFFFFF},
        {"onFill", l.onFill(), d.onFill(), 0xFFFFFFFF, 0xFF101820},
        {"onWait", l.onWait(), d.onWait(), 0xFFFFFFFF, 0xFF101820},
        {"fillKnob", l.fillKnob(), d.fillKnob(), 0xFFFFFFFF, 0xFF101820},
        {"onFillSoft", l.onFillSoft(), d.onFillSoft(), 0x29FFFFFF, 0x1A101820},
        {"waitInk", l.waitInk(), d.waitInk(), 0xFF8F6209, 0xFFEDBB62},
        {"waitTint", l.waitTint(), d.waitTint(), 0x2BD2932A, 0x2BE2A742},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgba(c.light), c.wantLight) << c.name;
        EXPECT_EQ(rgba(c.dark), c.wantDark) << c.name;
    }
}

TEST(CompactTokens, AlphaIsReplacedNotMultiplied) {
    const QColor half = QColor::fromRgba(0x80112233);
    const std::pair<double, int> cases[] = {{0.07, 18}, {0.06, 15},  {0.14, 36}, {0.16, 41},
                                            {0.17, 43}, {0.45, 115}, {1.0, 255}, {0.0, 0}};
    for (auto [a, want] : cases) {
        const QColor c = withAlpha(half, a);
        EXPECT_EQ(c.alpha(), want) << a;
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0x112233u);
    }
}

TEST(CompactTokens, LuminanceExactlyPointTwoCountsAsLight) {
    // Find a grey whose luminance is closest to 0.2 from above, and one just below.
    OrvikCompactTokens t = OrvikCompactTokens::dark();
    int above = 0;
    for (int g = 0; g < 256; ++g)
        if (relativeLuminance(QColor(g, g, g)) >= 0.2) {
            above = g;
            break;
        }
    t.canvas = QColor(above, above, above);
    EXPECT_FALSE(t.isDark());
    EXPECT_EQ(rgba(t.fill()), rgba(t.ink));
    EXPECT_EQ(rgba(t.scrim()), 0x570F2B47u);
    t.canvas = QColor(above - 1, above - 1, above - 1);
    EXPECT_TRUE(t.isDark());
    EXPECT_EQ(rgba(t.fill()), 0xFFFFFFFFu);
}

TEST(CompactTokens, LerpEndsAndNone) {
    const auto& l = OrvikCompactTokens::light();
    const auto& d = OrvikCompactTokens::dark();
    EXPECT_EQ(l.lerp(std::nullopt, 0.5), l);
    EXPECT_EQ(l.lerp(d, 0), l);
    EXPECT_EQ(l.lerp(d, 1), d);
    const OrvikCompactTokens mid = l.lerp(d, 0.5);
    EXPECT_EQ(mid.canvas.red(), (0xF5 + 0x10 + 1) / 2);
    EXPECT_EQ(mid.line.alpha(), (0x14 + 0x12) / 2);
}

TEST(OrvikThemeBuild, KitColourMappingOfTheBuiltInSets) {
    const OrvikThemeData light = OrvikTheme::light();
    const OrvikThemeData dark = OrvikTheme::dark();
    EXPECT_EQ(rgba(light.kit.colors.primary), 0xFF0F2B47u);
    EXPECT_EQ(rgba(light.kit.colors.primaryForeground), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(dark.kit.colors.primary), 0xFFF2F5F7u);
    EXPECT_EQ(rgba(dark.kit.colors.primaryForeground), 0xFF0F2B47u);
    EXPECT_EQ(rgba(light.kit.colors.secondary), 0x120F2B47u);
    EXPECT_EQ(rgba(light.kit.colors.muted), 0x0F0F2B47u);
    EXPECT_EQ(rgba(light.kit.colors.accent), 0x120F2B47u);
    EXPECT_EQ(light.kit.colors.input.alpha(), 36);
    EXPECT_EQ(dark.kit.colors.input.alpha(), 41);
    EXPECT_EQ(light.kit.colors.ring.alpha(), 115);
    EXPECT_EQ(rgba(light.kit.colors.warning), 0xFFFD9A00u);
    EXPECT_EQ(rgba(light.kit.colors.warningForeground), 0xFFBB4D00u);
    EXPECT_EQ(rgba(dark.kit.colors.warningForeground), 0xFFFFBA00u);
    EXPECT_EQ(rgba(dark.kit.colors.onDestructive), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(light.kit.colors.success), rgba(OrvikCompactTokens::light().accent));
    EXPECT_EQ(rgba(dark.kit.colors.successForeground), 0xFF3DCB8Fu);
    EXPECT_EQ(rgba(light.kit.colors.border), 0x140F2B47u);
    const std::array<double, 5> radii{10, 12, 14, 18, 24};
    EXPECT_EQ(light.kit.radii, radii);
    EXPECT_EQ(light.kit.spacing, 4);
}

TEST(OrvikThemeBuild, ACopyOfTheDarkSetIsNotTheBuiltInOne) {
    const OrvikCompactTokens copy = OrvikCompactTokens::dark();
    const KitColors k = mapTokensToKit(copy, KitColors::darkPreset());
    EXPECT_EQ(rgba(k.primaryForeground), rgba(copy.surface));
    EXPECT_EQ(k.input.alpha(), 36);
}

TEST(OrvikThemeBuild, TokenExtensionAndSnackBarsFollowTheBrightnessNotTheGivenSet) {
    OrvikCompactTokens odd = OrvikCompactTokens::light();
    odd.canvas = QColor(Qt::red);
    const OrvikThemeData t = OrvikTheme::build(OrvikBrightness::dark, odd, OrvikTypography::defaults());
    EXPECT_EQ(*t.tokens, OrvikCompactTokens::dark());
    EXPECT_EQ(rgba(t.kit.colors.background), rgba(QColor(Qt::red)));
    EXPECT_EQ(rgba(t.snackBar.background), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(t.snackBar.closeIconColor), 0xFF101820u);
    const OrvikThemeData l = OrvikTheme::light();
    EXPECT_EQ(rgba(l.snackBar.background), 0xFF0F2B47u);
    EXPECT_EQ(rgba(l.snackBar.closeIconColor), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(*l.snackBar.content.size, 13.5);
    EXPECT_EQ(*l.snackBar.content.weight, 600);
    EXPECT_EQ(l.snackBar.width, 420);
}

TEST(OrvikThemeBuild, ThemeDataParts) {
    const OrvikThemeData t = OrvikTheme::light();
    EXPECT_EQ(rgba(t.scaffoldBackground), 0xFFF5F3ECu);
    EXPECT_EQ(rgba(t.colorScheme.onError), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(t.colorScheme.outline), 0x140F2B47u);
    EXPECT_EQ(t.desktopTransition, OrvikPageTransition::fade);
    // Text theme: body small and labels medium/small in the muted colour.
    EXPECT_EQ(rgba(*t.textTheme.bodySmall.color), rgba(t.kit.colors.mutedForeground));
    EXPECT_EQ(rgba(*t.textTheme.titleLarge.color), rgba(t.kit.colors.foreground));
    EXPECT_EQ(*t.textTheme.titleLarge.size, 14);
    EXPECT_EQ(*t.textTheme.bodyMedium.size, 13);
}

TEST(OrvikThemeBuild, KitLargerStylesUseTheTitleRolesOwnWeight) {
    OrvikTypography typo = OrvikTypography::defaults();
    typo.title.weight = OrvikFontWeight::medium;
    const auto styles = kitTextStyles(OrvikTypographyTheme(typo));
    EXPECT_EQ(*styles[5].weight, 500);
    EXPECT_DOUBLE_EQ(*styles[5].height * *styles[5].size, 20);
    EXPECT_EQ(*OrvikTypographyTheme(typo).title().weight, 700);
    EXPECT_EQ(*styles[0].size, 13);
}

TEST(OrvikThemeBuild, ThemeWithoutTokensFallsBackByColourScheme) {
    OrvikThemeData t = OrvikTheme::light();
    t.tokens.reset();
    EXPECT_EQ(tokensOf(t), OrvikCompactTokens::light());
    t.colorScheme.brightness = OrvikBrightness::dark;
    EXPECT_EQ(tokensOf(t), OrvikCompactTokens::dark());
}

TEST(OrvikThemeHostTest, SecondaryFillAlternatesOnSurface) {
    QWidget page;
    auto* inner = new QWidget;
    OrvikOnSurface scope(true, inner, &page);
    EXPECT_EQ(orvikSecondaryFill(&page), compact(&page).surface);
    EXPECT_EQ(orvikSecondaryFill(inner), compact(inner).sunken);
}

TEST(OrvikThemeHostTest, ChangedSignalRepaintsWatchers) {
    OrvikThemeHost& host = OrvikThemeHost::global();
    int changes = 0;
    auto c = QObject::connect(&host, &OrvikThemeHost::changed, [&] { ++changes; });
    host.setDark(true);
    host.setDark(true);  // no change, no signal
    EXPECT_EQ(changes, 1);
    QWidget w;
    EXPECT_TRUE(compact(&w).isDark());
    host.setDark(false);
    EXPECT_FALSE(compact(&w).isDark());
    EXPECT_EQ(changes, 2);
    QObject::disconnect(c);
}

TEST(OrvikThemeHostTest, ScopedHostWins) {
    OrvikThemeHost scoped;
    scoped.setDark(true);
    QWidget root;
    auto* child = new QWidget(&root);
    OrvikThemeHost::installScoped(&root, &scoped);
    EXPECT_TRUE(compact(child).isDark());
    QWidget outside;
    EXPECT_FALSE(compact(&outside).isDark());
}

}  // namespace
