#pragma once
// The whole theme the App installs: kit theme, typography and colour tokens.

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/kit_theme.hpp"
#include "orvik_ui/foundation/typography.hpp"

#include <optional>

namespace orvik_ui::foundation {

enum class OrvikBrightness { light, dark };

struct OrvikColorScheme {
    OrvikBrightness brightness = OrvikBrightness::light;
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, outline, outlineVariant;
    bool operator==(const OrvikColorScheme&) const = default;
};

struct OrvikTextTheme {
    OrvikTextStyle titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge, labelMedium,
        labelSmall;
    bool operator==(const OrvikTextTheme&) const = default;
};

struct OrvikSnackBarTheme {
    QColor background, actionText, closeIconColor;
    OrvikTextStyle content;
    double elevation = 6;
    double width = 420;
    bool floating = true;
    bool stadium = true;
    bool operator==(const OrvikSnackBarTheme&) const = default;
};

enum class OrvikPageTransition { fade, platform };

// The whole theme the App installs: the kit's theme, the typography and the token set
// (the three extensions, in that order), plus what plain Qt views read.
struct OrvikThemeData {
    OrvikBrightness brightness = OrvikBrightness::light;
    KitTheme kit;
    std::optional<OrvikTypographyTheme> typography;
    std::optional<OrvikCompactTokens> tokens;
    OrvikColorScheme colorScheme;
    QColor scaffoldBackground, canvasColor, dividerColor, iconColor, primaryIconColor;
    double dividerSpace = 1, dividerThickness = 1;
    OrvikTextTheme textTheme;
    OrvikSnackBarTheme snackBar;
    OrvikPageTransition desktopTransition = OrvikPageTransition::fade;
    bool compactDensity = true;

    bool isDark() const { return brightness == OrvikBrightness::dark; }
};

// Maps a token set onto the kit's colour roles; `builtInDark` is true only for the very
// built-in dark constant.
KitColors mapTokensToKit(const OrvikCompactTokens& tokens, const KitColors& preset);

// The kit's six text styles from the typography: three interface, three title-role styles.
std::array<OrvikTextStyle, 6> kitTextStyles(const OrvikTypographyTheme& type);

class OrvikTheme {
  public:
    static OrvikThemeData light(const OrvikTypography& typography = OrvikTypography::defaults());
    static OrvikThemeData dark(const OrvikTypography& typography = OrvikTypography::defaults());
    // Builds a theme of the brightness from any token set (the kit colours follow the set,
    // the token extension and snack bars stay the built-in set of the brightness).
    static OrvikThemeData build(OrvikBrightness brightness, const OrvikCompactTokens& tokens,
                                const OrvikTypography& typography);
};

// The token set of a theme, or the built-in set matching its colour scheme when it has none.
const OrvikCompactTokens& tokensOf(const OrvikThemeData& theme);
const OrvikTypographyTheme& typographyOf(const OrvikThemeData& theme);

}  // namespace orvik_ui::foundation
