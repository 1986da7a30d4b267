#include "orvik_ui/foundation/kit_theme.hpp"

namespace orvik_ui::foundation {

namespace {

QColor kitRgba(unsigned v) { return QColor::fromRgba(v); }

OrvikTextStyle presetStyle(double size, int weight) {
    OrvikTextStyle s;
    s.size = size;
    s.weight = weight;
    s.height = (size + 6) / size;
    return s;
}

std::array<OrvikTextStyle, 6> presetStyles() {
    return {presetStyle(12, 400), presetStyle(14, 400), presetStyle(16, 400),
            presetStyle(18, 600), presetStyle(20, 600), presetStyle(24, 700)};
}

}  // namespace

const KitColors& KitColors::lightPreset() {
    static const KitColors colors{kitRgba(0xFFFFFFFF), kitRgba(0xFF0A0A0A), kitRgba(0xFFFFFFFF), kitRgba(0xFF0A0A0A),
                                  kitRgba(0xFFFFFFFF), kitRgba(0xFF0A0A0A), kitRgba(0xFF171717), kitRgba(0xFFFAFAFA),
                                  kitRgba(0xFFF5F5F5), kitRgba(0xFF171717), kitRgba(0xFFF5F5F5), kitRgba(0xFF737373),
                                  kitRgba(0xFFF5F5F5), kitRgba(0xFF171717), kitRgba(0xFFE7000B), kitRgba(0xFFE7000B),
                                  kitRgba(0xFFFFFFFF), kitRgba(0xFF171717), kitRgba(0xFF171717), kitRgba(0xFF00A63E),
                                  kitRgba(0xFF008236), kitRgba(0xFFFD9A00), kitRgba(0xFFBB4D00), kitRgba(0xFFE5E5E5),
                                  kitRgba(0xFFE5E5E5), kitRgba(0xFFA1A1A1)};
    return colors;
}

const KitColors& KitColors::darkPreset() {
    static const KitColors colors{kitRgba(0xFF0A0A0A), kitRgba(0xFFFAFAFA), kitRgba(0xFF171717), kitRgba(0xFFFAFAFA),
                                  kitRgba(0xFF171717), kitRgba(0xFFFAFAFA), kitRgba(0xFFE5E5E5), kitRgba(0xFF171717),
                                  kitRgba(0xFF262626), kitRgba(0xFFFAFAFA), kitRgba(0xFF262626), kitRgba(0xFFA1A1A1),
                                  kitRgba(0xFF262626), kitRgba(0xFFFAFAFA), kitRgba(0xFFFF6467), kitRgba(0xFFFF6467),
                                  kitRgba(0xFFFFFFFF), kitRgba(0xFFFAFAFA), kitRgba(0xFFFAFAFA), kitRgba(0xFF05DF72),
                                  kitRgba(0xFF05DF72), kitRgba(0xFFFD9A00), kitRgba(0xFFFFBA00), kitRgba(0x1AFFFFFF),
                                  kitRgba(0x26FFFFFF), kitRgba(0xFF737373)};
    return colors;
}

KitTheme KitTheme::lightPreset() {
    KitTheme t;
    t.colors = KitColors::lightPreset();
    t.textStyles = presetStyles();
    t.shadows = {KitShadow{kitRgba(0x1A000000), 0, 1, 3}, KitShadow{kitRgba(0x14000000), 0, 4, 12}};
    return t;
}

KitTheme KitTheme::darkPreset() {
    KitTheme t;
    t.colors = KitColors::darkPreset();
    t.textStyles = presetStyles();
    t.shadows = {KitShadow{kitRgba(0x40000000), 0, 1, 3}, KitShadow{kitRgba(0x33000000), 0, 4, 12}};
    return t;
}

}  // namespace orvik_ui::foundation
