#include "orvik_ui/table/text_widths.hpp"

#include <QFontMetricsF>

namespace orvik_ui::table {

double OrvikTextWidths::of(const QString& text, const QFont& font, double scale) {
    // The font's own key describes family, size and weight; the separator cannot occur in it.
    const QString key = font.key() + QChar(0x1F) + QString::number(scale) + QChar(0x1F) + text;
    auto it = widths_.constFind(key);
    if (it != widths_.constEnd()) return *it;
    QFont scaled = font;
    if (scale != 1.0 && font.pointSizeF() > 0) scaled.setPointSizeF(font.pointSizeF() * scale);
    if (scale != 1.0 && font.pixelSize() > 0) scaled.setPixelSize(qRound(font.pixelSize() * scale));
    const double w = QFontMetricsF(scaled).horizontalAdvance(text);
    widths_.insert(key, w);
    return w;
}

}  // namespace orvik_ui::table
