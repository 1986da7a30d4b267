#include "orvik_ui/foundation/text_style.hpp"

#include "orvik_ui/foundation/fonts.hpp"

#include <QFontMetricsF>

namespace orvik_ui::foundation {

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

namespace {

// A copy of the style with one part replaced.
template <typename Field, typename Value>
OrvikTextStyle replaced(OrvikTextStyle style, Field OrvikTextStyle::*field, const Value& value) {
    style.*field = value;
    return style;
}

}  // namespace

OrvikTextStyle OrvikTextStyle::withSize(double s) const { return replaced(*this, &OrvikTextStyle::size, s); }
OrvikTextStyle OrvikTextStyle::withWeight(int w) const { return replaced(*this, &OrvikTextStyle::weight, w); }
OrvikTextStyle OrvikTextStyle::withColor(const QColor& c) const { return replaced(*this, &OrvikTextStyle::color, c); }
OrvikTextStyle OrvikTextStyle::withHeight(double h) const { return replaced(*this, &OrvikTextStyle::height, h); }
OrvikTextStyle OrvikTextStyle::withLetterSpacing(double s) const {
    return replaced(*this, &OrvikTextStyle::letterSpacing, s);
}
OrvikTextStyle OrvikTextStyle::withTabular(bool t) const { return replaced(*this, &OrvikTextStyle::tabular, t); }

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

}  // namespace orvik_ui::foundation
