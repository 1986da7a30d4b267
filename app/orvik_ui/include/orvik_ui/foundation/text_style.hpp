#pragma once
// The text style: family, size, weight, height, spacing, colour and tabular figures.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvik_ui::foundation {

// A text style in logical pixels, merged onto its surroundings like the kit's styles:
// unset parts inherit.
struct OrvikTextStyle {
    std::optional<QString> family;
    QStringList fallback;
    std::optional<double> size;
    std::optional<double> height;  // line-height factor
    std::optional<int> weight;     // 100..900
    std::optional<QColor> color;
    std::optional<double> letterSpacing;
    bool tabular = false;  // figures of equal width

    OrvikTextStyle merge(const OrvikTextStyle& over) const;
    OrvikTextStyle withSize(double s) const;
    OrvikTextStyle withWeight(int w) const;
    OrvikTextStyle withColor(const QColor& c) const;
    OrvikTextStyle withHeight(double h) const;
    OrvikTextStyle withLetterSpacing(double s) const;
    OrvikTextStyle withTabular(bool t = true) const;

    double sizeOr(double fallbackSize = 14) const { return size.value_or(fallbackSize); }
    // Line box height in logical pixels (the face's own spacing when no factor is set).
    double lineHeight() const;

    QFont font() const;

    bool operator==(const OrvikTextStyle&) const = default;
};

}  // namespace orvik_ui::foundation
