#include "orvik_ui/text_style.hpp"

#include "orvik_ui/fonts.hpp"

#include <QFontMetricsF>

namespace orvik_ui {

OrvikTextStyle OrvikTextStyle::merge(const OrvikTextStyle& over) const {
  OrvikTextStyle out = *this;
  if (over.family) {
    out.family = over.family;
    out.fallback = over.fallback;
  }
  if (over.size) out.size = over.size;
  if (over.height) out.height = over.height;
  if (over.weight) out.weight = over.weight;
  if (over.color) out.color = over.color;
  if (over.letterSpacing) out.letterSpacing = over.letterSpacing;
  out.tabular = tabular || over.tabular;
  return out;
}

OrvikTextStyle OrvikTextStyle::withSize(double s) const {
  auto o = *this;
  o.size = s;
  return o;
}
OrvikTextStyle OrvikTextStyle::withWeight(int w) const {
  auto o = *this;
  o.weight = w;
  return o;
}
OrvikTextStyle OrvikTextStyle::withColor(const QColor& c) const {
  auto o = *this;
  o.color = c;
  return o;
}
OrvikTextStyle OrvikTextStyle::withHeight(double h) const {
  auto o = *this;
  o.height = h;
  return o;
}
OrvikTextStyle OrvikTextStyle::withLetterSpacing(double s) const {
  auto o = *this;
  o.letterSpacing = s;
  return o;
}
OrvikTextStyle OrvikTextStyle::withTabular(bool t) const {
  auto o = *this;
  o.tabular = t;
  return o;
}

double OrvikTextStyle::lineHeight() const {
  if (height) return *height * sizeOr();
  return QFontMetricsF(font()).height();
}

QFont OrvikTextStyle::font() const {
  ensureOrvikFonts();
  QFont f;
  if (family) {
    QStringList families{*family};
    families.append(fallback);
    f.setFamilies(families);
  }
  f.setPointSizeF(pointsForLogicalPixels(sizeOr()));
  f.setWeight(static_cast<QFont::Weight>(weight.value_or(400)));
  if (letterSpacing) f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
  f.setKerning(true);
  return f;
}

}  // namespace orvik_ui
