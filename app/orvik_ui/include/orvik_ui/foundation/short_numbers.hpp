#pragma once
// Short forms of large figures and the width of a text in a style.

#include "orvik_ui/foundation/text_style.hpp"

#include <QString>

#include <optional>

class QWidget;

namespace orvik_ui::foundation {

// 1,234,567 → 1.23M; keeps `digits` significant digits (3 to 6).
QString orvikShortNumber(double value, int digits = 3);
// The text with its largest number shortened, or none when nothing reaches 1000.
std::optional<QString> orvikShortFigure(const QString& text, int digits = 3);
// The short form of a that still differs from the short form of b.
std::optional<QString> orvikShortFigureApart(const QString& a, const QString& b);
// Whether a text is one figure, not a code, a phone number or a count among words.
bool orvikIsFigure(const QString& text);
// Width of the text on one line in the style (tabular figures honoured).
double orvikTextWidth(const QWidget* widget, const QString& text, const OrvikTextStyle& style);

}  // namespace orvik_ui::foundation
