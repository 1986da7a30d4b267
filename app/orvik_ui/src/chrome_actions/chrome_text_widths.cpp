#include "chrome_actions/chrome_text_widths.hpp"

#include "orvik_ui/foundation/text_paint.hpp"

#include <QHash>

namespace orvik_ui::chrome_actions {

namespace {

QHash<QString, double>& chromeTextWidthCache() {
    static QHash<QString, double> cache;
    return cache;
}

QString chromeTextWidthKey(const QString& text, const foundation::OrvikTextStyle& s, double scaler) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(s.family.value_or(QString()), s.fallback.join(','))
        .arg(s.sizeOr())
        .arg(s.weight.value_or(400))
        .arg(s.letterSpacing.value_or(0))
        .arg(s.tabular ? 1 : 0)
        .arg(scaler)
        .arg(text);
}

}  // namespace

double OrvikChromeTextWidths::measure(const QString& text, const foundation::OrvikTextStyle& style, double scaler) {
    foundation::OrvikTextStyle scaled = style;
    scaled.size = style.sizeOr() * scaler;
    if (style.letterSpacing) scaled.letterSpacing = *style.letterSpacing * scaler;
    return foundation::measureText(text, scaled);
}

double OrvikChromeTextWidths::of(const QString& text, const foundation::OrvikTextStyle& style, double scaler) {
    QHash<QString, double>& cache = chromeTextWidthCache();
    if (cache.size() > kLimit) cache.clear();
    const QString key = chromeTextWidthKey(text, style, scaler);
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd()) return *hit;
    const double width = measure(text, style, scaler);
    cache.insert(key, width);
    return width;
}

int OrvikChromeTextWidths::size() { return static_cast<int>(chromeTextWidthCache().size()); }
void OrvikChromeTextWidths::clear() { chromeTextWidthCache().clear(); }

}  // namespace orvik_ui::chrome_actions
