#pragma once
// Measuring, wrapping, eliding and painting text in a style.

#include "orvik_ui/foundation/text_style.hpp"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace orvik_ui::foundation {

// Qt 6.4 cannot switch on the "tnum" feature, so a tabular style places every digit in a
// cell as wide as the face's widest digit; everything else keeps its own advance.
double tabularDigitWidth(const OrvikTextStyle& style);

// Width of one line of text in the style.
double measureText(const QString& text, const OrvikTextStyle& style);
// Distance from the line's top to its alphabetic baseline (half-leading included).
double baselineOffset(const OrvikTextStyle& style);

// Paints one line with its left edge at origin.x and its baseline at origin.y.
void paintTextAtBaseline(QPainter& painter, const QString& text, const OrvikTextStyle& style, QPointF origin);

// Paints one line inside rect, aligned, elided with "…" when `elide` and too wide.
void paintTextIn(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text,
                 const OrvikTextStyle& style, bool elide = true);

// The text cut to fit width with a trailing "…" (tabular-aware).
QString elideText(const QString& text, const OrvikTextStyle& style, double width);

// The lines of a text wrapped at a width (each trimmed); with a line limit the last line
// holds the rest of the text, elided. Never empty: an empty text is one empty line.
QStringList wrapTextLines(const QString& text, const QFont& font, double width, int maxLines = 0);

// Paints one Lucide glyph centred in rect.
void paintIcon(QPainter& painter, const QRectF& rect, char32_t codePoint, double size, const QColor& color);

}  // namespace orvik_ui::foundation
