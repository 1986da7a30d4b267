#include "orvik_ui/foundation/compact_tokens.hpp"

#include <algorithm>
#include <cmath>

namespace orvik_ui::foundation {

namespace {

double linearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

int lerpChannel(int a, int b, double t) { return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255); }

}  // namespace

double relativeLuminance(const QColor& color) {
    const double r = linearChannel(color.red() / 255.0);
    const double g = linearChannel(color.green() / 255.0);
    const double b = linearChannel(color.blue() / 255.0);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

QColor withAlpha(const QColor& color, double alpha) {
    QColor out = color;
    out.setAlpha(std::clamp(static_cast<int>(std::lround(alpha * 255.0)), 0, 255));
    return out;
}

QColor composite(const QColor& over, const QColor& under) {
    const double ao = over.alphaF();
    const double au = under.alphaF();
    const double a = ao + au * (1 - ao);
    if (a <= 0) return QColor(0, 0, 0, 0);
    auto mix = [&](double co, double cu) { return (co * ao + cu * au * (1 - ao)) / a; };
    QColor out;
    out.setRgbF(static_cast<float>(mix(over.redF(), under.redF())),
                static_cast<float>(mix(over.greenF(), under.greenF())),
                static_cast<float>(mix(over.blueF(), under.blueF())), static_cast<float>(a));
    return out;
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

bool isDarkCanvas(const QColor& canvas) { return relativeLuminance(canvas) < 0.2; }

const OrvikCompactTokens& OrvikCompactTokens::light() {
    static const OrvikCompactTokens set{
        QColor::fromRgba(0xFFF5F3EC), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFF1F3F1),
        QColor::fromRgba(0xFF0F2B47), QColor::fromRgba(0xFF55657A), QColor::fromRgba(0xFF8F9BAB),
        QColor::fromRgba(0x140F2B47), QColor::fromRgba(0xFF23B478), QColor::fromRgba(0xFF0E9A57),
        QColor::fromRgba(0x2423B478), QColor::fromRgba(0x1A0F2B47), QColor::fromRgba(0xFF1E9E68),
        QColor::fromRgba(0x2423B478), QColor::fromRgba(0xFFD9534F), QColor::fromRgba(0x1FD9534F),
        QColor::fromRgba(0xFFD2932A), QColor::fromRgba(0x24D2932A)};
    return set;
}

const OrvikCompactTokens& OrvikCompactTokens::dark() {
    static const OrvikCompactTokens set{
        QColor::fromRgba(0xFF101820), QColor::fromRgba(0xFF17222C), QColor::fromRgba(0xFF1D2A35),
        QColor::fromRgba(0xFFF2F5F7), QColor::fromRgba(0xFFA9B6C3), QColor::fromRgba(0xFF6F7F8F),
        QColor::fromRgba(0x12FFFFFF), QColor::fromRgba(0xFF23B478), QColor::fromRgba(0xFF3DCB8F),
        QColor::fromRgba(0x2923B478), QColor::fromRgba(0x1AF2F4F6), QColor::fromRgba(0xFF3DCB8F),
        QColor::fromRgba(0x2923B478), QColor::fromRgba(0xFFEC6F6B), QColor::fromRgba(0x2ED9534F),
        QColor::fromRgba(0xFFE2A742), QColor::fromRgba(0x33E2A742)};
    return set;
}

bool OrvikCompactTokens::isDark() const { return isDarkCanvas(canvas); }

QColor OrvikCompactTokens::scrim() const { return QColor::fromRgba(isDark() ? 0x8C000000 : 0x570F2B47); }

QColor OrvikCompactTokens::fill() const { return isDark() ? QColor::fromRgba(0xFFFFFFFF) : ink; }

QColor OrvikCompactTokens::onFill() const { return isDark() ? canvas : surface; }

QColor OrvikCompactTokens::onFillSoft() const { return QColor::fromRgba(isDark() ? 0x1A101820 : 0x29FFFFFF); }

QColor OrvikCompactTokens::waitInk() const { return QColor::fromRgba(isDark() ? 0xFFEDBB62 : 0xFF8F6209); }

QColor OrvikCompactTokens::waitTint() const { return withAlpha(wait, 0.17); }

OrvikCompactTokens OrvikCompactTokens::lerp(const std::optional<OrvikCompactTokens>& other, double t) const {
    if (!other) return *this;
    const OrvikCompactTokens& o = *other;
    auto l = [t](const QColor& a, const QColor& b) { return lerpColor(a, b, t); };
    return OrvikCompactTokens{l(canvas, o.canvas),       l(surface, o.surface),
                              l(sunken, o.sunken),       l(ink, o.ink),
                              l(inkSoft, o.inkSoft),     l(inkFaint, o.inkFaint),
                              l(line, o.line),           l(accent, o.accent),
                              l(accentInk, o.accentInk), l(accentTint, o.accentTint),
                              l(inkTint, o.inkTint),     l(good, o.good),
                              l(goodTint, o.goodTint),   l(bad, o.bad),
                              l(badTint, o.badTint),     l(wait, o.wait),
                              l(waitSoft, o.waitSoft)};
}

}  // namespace orvik_ui::foundation
