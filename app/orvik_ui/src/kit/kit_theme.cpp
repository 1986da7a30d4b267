#include "orvik_ui/kit_theme.hpp"

namespace orvik_ui {

namespace {

QColor c(unsigned v) { return QColor::fromRgba(v); }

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
  static const KitColors colors{
      c(0xFFFFFFFF), c(0xFF0A0A0A), c(0xFFFFFFFF), c(0xFF0A0A0A), c(0xFFFFFFFF), c(0xFF0A0A0A),
      c(0xFF171717), c(0xFFFAFAFA), c(0xFFF5F5F5), c(0xFF171717), c(0xFFF5F5F5), c(0xFF737373),
      c(0xFFF5F5F5), c(0xFF171717), c(0xFFE7000B), c(0xFFE7000B), c(0xFFFFFFFF), c(0xFF171717),
      c(0xFF171717), c(0xFF00A63E), c(0xFF008236), c(0xFFFD9A00), c(0xFFBB4D00), c(0xFFE5E5E5),
      c(0xFFE5E5E5), c(0xFFA1A1A1)};
  return colors;
}

const KitColors& KitColors::darkPreset() {
  static const KitColors colors{
      c(0xFF0A0A0A), c(0xFFFAFAFA), c(0xFF171717), c(0xFFFAFAFA), c(0xFF171717), c(0xFFFAFAFA),
      c(0xFFE5E5E5), c(0xFF171717), c(0xFF262626), c(0xFFFAFAFA), c(0xFF262626), c(0xFFA1A1A1),
      c(0xFF262626), c(0xFFFAFAFA), c(0xFFFF6467), c(0xFFFF6467), c(0xFFFFFFFF), c(0xFFFAFAFA),
      c(0xFFFAFAFA), c(0xFF05DF72), c(0xFF05DF72), c(0xFFFD9A00), c(0xFFFFBA00), c(0x1AFFFFFF),
      c(0x26FFFFFF), c(0xFF737373)};
  return colors;
}

KitTheme KitTheme::lightPreset() {
  KitTheme t;
  t.colors = KitColors::lightPreset();
  t.textStyles = presetStyles();
  t.shadows = {KitShadow{c(0x1A000000), 0, 1, 3}, KitShadow{c(0x14000000), 0, 4, 12}};
  return t;
}

KitTheme KitTheme::darkPreset() {
  KitTheme t;
  t.colors = KitColors::darkPreset();
  t.textStyles = presetStyles();
  t.shadows = {KitShadow{c(0x40000000), 0, 1, 3}, KitShadow{c(0x33000000), 0, 4, 12}};
  return t;
}

}  // namespace orvik_ui
