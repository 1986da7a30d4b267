#include "orvik_ui/foundation/theme.hpp"

namespace orvik_ui::foundation {

KitColors mapTokensToKit(const OrvikCompactTokens& t, const KitColors& preset) {
    const bool builtInDark = &t == &OrvikCompactTokens::dark();
    KitColors k = preset;
    k.background = t.canvas;
    k.foreground = t.ink;
    k.card = t.surface;
    k.cardForeground = t.ink;
    k.popover = t.surface;
    k.popoverForeground = t.ink;
    k.primary = t.ink;
    k.primaryForeground = builtInDark ? QColor::fromRgba(0xFF0F2B47) : t.surface;
    k.secondary = withAlpha(t.inkTint, 0.07);
    k.secondaryForeground = t.ink;
    k.muted = withAlpha(t.inkTint, 0.06);
    k.mutedForeground = t.inkSoft;
    k.accent = withAlpha(t.inkTint, 0.07);
    k.accentForeground = t.ink;
    k.destructive = t.bad;
    k.destructiveForeground = t.bad;
    k.info = t.ink;
    k.infoForeground = t.ink;
    k.success = t.accent;
    k.successForeground = t.accentInk;
    k.border = t.line;
    k.input = withAlpha(t.ink, builtInDark ? 0.16 : 0.14);
    k.ring = withAlpha(t.ink, 0.45);
    return k;
}

std::array<OrvikTextStyle, 6> kitTextStyles(const OrvikTypographyTheme& type) {
    const OrvikTextStyle small = type.interface();
    const OrvikFontRole& title = type.typography().title;
    const OrvikTextStyle large = title.style(6);  // the title role's own weight
    return {small, small, small, large, large, large};
}

OrvikThemeData OrvikTheme::build(OrvikBrightness brightness, const OrvikCompactTokens& tokens,
                                 const OrvikTypography& typography) {
    const bool dark = brightness == OrvikBrightness::dark;
    const OrvikTypographyTheme type(typography);
    const OrvikCompactTokens& builtIn = dark ? OrvikCompactTokens::dark() : OrvikCompactTokens::light();

    OrvikThemeData d;
    d.brightness = brightness;
    d.kit = dark ? KitTheme::darkPreset() : KitTheme::lightPreset();
    d.kit.colors = mapTokensToKit(tokens, d.kit.colors);
    d.kit.radii = {10, 12, 14, 18, 24};
    d.kit.textStyles = kitTextStyles(type);

    const KitColors& k = d.kit.colors;
    d.colorScheme = OrvikColorScheme{brightness,
                                     k.primary,
                                     k.primaryForeground,
                                     k.secondary,
                                     k.secondaryForeground,
                                     k.destructive,
                                     k.onDestructive,
                                     k.card,
                                     k.cardForeground,
                                     k.border,
                                     k.border};
    d.scaffoldBackground = k.background;
    d.canvasColor = k.background;
    d.dividerColor = k.border;
    d.iconColor = k.foreground;
    d.primaryIconColor = k.primaryForeground;

    const auto& s = d.kit.textStyles;
    auto fg = [&](const OrvikTextStyle& st) { return st.withColor(k.foreground); };
    auto muted = [&](const OrvikTextStyle& st) { return st.withColor(k.mutedForeground); };
    d.textTheme = OrvikTextTheme{fg(s[4]),    fg(s[3]), fg(s[2]),    fg(s[2]),   fg(s[1]),
                                 muted(s[0]), fg(s[1]), muted(s[0]), muted(s[0])};

    d.snackBar.background = builtIn.fill();
    d.snackBar.actionText = builtIn.onFill();
    d.snackBar.content = type.px(13.5).withWeight(600).withColor(builtIn.onFill());
    d.snackBar.closeIconColor = builtIn.isDark() ? builtIn.canvas : builtIn.surface;

    d.typography = type;
    d.tokens = builtIn;
    return d;
}

OrvikThemeData OrvikTheme::light(const OrvikTypography& typography) {
    return build(OrvikBrightness::light, OrvikCompactTokens::light(), typography);
}

OrvikThemeData OrvikTheme::dark(const OrvikTypography& typography) {
    return build(OrvikBrightness::dark, OrvikCompactTokens::dark(), typography);
}

const OrvikCompactTokens& tokensOf(const OrvikThemeData& theme) {
    if (theme.tokens) return *theme.tokens;
    return theme.colorScheme.brightness == OrvikBrightness::dark ? OrvikCompactTokens::dark()
                                                                 : OrvikCompactTokens::light();
}

const OrvikTypographyTheme& typographyOf(const OrvikThemeData& theme) {
    static const OrvikTypographyTheme fallback;
    return theme.typography ? *theme.typography : fallback;
}

}  // namespace orvik_ui::foundation
