#pragma once
// The compact colour tokens and the colour arithmetic the kit uses.

#include <QColor>

#include <optional>

namespace orvik_ui::foundation {

// WCAG 2 relative luminance over sRGB, alpha ignored.
double relativeLuminance(const QColor& color);

// The colour with its opacity replaced (never multiplied): 0.07 becomes 18 of 255.
QColor withAlpha(const QColor& color, double alpha);

// `over` composited on top of `under` (source-over).
QColor composite(const QColor& over, const QColor& under);

// Channel-wise linear mix from a to b at t, alpha included.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// Every dark/light decision of the kit goes through this one test.
bool isDarkCanvas(const QColor& canvas);

// The seventeen colour tokens every view reads; derived values are computed on each read.
struct OrvikCompactTokens {
    QColor canvas, surface, sunken, ink, inkSoft, inkFaint, line, accent, accentInk, accentTint, inkTint, good,
        goodTint, bad, badTint, wait, waitSoft;

    static const OrvikCompactTokens& light();
    static const OrvikCompactTokens& dark();

    bool isDark() const;
    QColor scrim() const;
    QColor fill() const;
    QColor onKnob() const { return fill(); }
    QColor onFill() const;
    QColor onWait() const { return onFill(); }
    QColor fillKnob() const { return onFill(); }
    QColor onFillSoft() const;
    QColor waitInk() const;
    QColor waitTint() const;

    OrvikCompactTokens lerp(const std::optional<OrvikCompactTokens>& other, double t) const;

    bool operator==(const OrvikCompactTokens&) const = default;
};

}  // namespace orvik_ui::foundation
