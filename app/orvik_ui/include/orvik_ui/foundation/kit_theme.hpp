#pragma once
// The component kit's theme: colour roles, radii, text styles, spacing and shadows.

#include "orvik_ui/foundation/text_style.hpp"

#include <QColor>

#include <array>

namespace orvik_ui::foundation {

// The component kit's twenty-six colour roles.
struct KitColors {
    QColor background, foreground;
    QColor card, cardForeground;
    QColor popover, popoverForeground;
    QColor primary, primaryForeground;
    QColor secondary, secondaryForeground;
    QColor muted, mutedForeground;
    QColor accent, accentForeground;  // the kit's hover role, not the brand token
    QColor destructive, destructiveForeground, onDestructive;
    QColor info, infoForeground;
    QColor success, successForeground;
    QColor warning, warningForeground;
    QColor border, input, ring;

    static const KitColors& lightPreset();
    static const KitColors& darkPreset();

    bool operator==(const KitColors&) const = default;
};

struct KitShadow {
    QColor color;
    double dx = 0, dy = 0, blur = 0;
    bool operator==(const KitShadow&) const = default;
};

// The kit's own theme: colours, five radii (smallest first), six text styles (smallest
// first), a spacing unit, shadows and motion.
struct KitTheme {
    KitColors colors;
    std::array<double, 5> radii{4, 6, 8, 12, 16};
    std::array<OrvikTextStyle, 6> textStyles;
    double spacing = 4;
    std::array<KitShadow, 2> shadows{};
    int motionMs = 150;

    double radiusSm() const { return radii[0]; }
    double radiusLg() const { return radii[4]; }

    static KitTheme lightPreset();
    static KitTheme darkPreset();

    bool operator==(const KitTheme&) const = default;
};

}  // namespace orvik_ui::foundation
