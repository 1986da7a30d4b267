#include "orvik_ui/foundation/text_paint.hpp"

#include "orvik_ui/foundation/fonts.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace orvik_ui::foundation {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

double spacingOf(const OrvikTextStyle& style) { return style.letterSpacing.value_or(0); }

}  // namespace

double tabularDigitWidth(const OrvikTextStyle& style) {
    const QFontMetricsF fm(style.font());
    double widest = 0;
    for (char d = '0'; d <= '9'; ++d) widest = std::max(widest, fm.horizontalAdvance(QChar(d)));
    return widest;
}

double measureText(const QString& text, const OrvikTextStyle& style) {
    const QFont font = style.font();
    const QFontMetricsF fm(font);
    if (!style.tabular) return fm.horizontalAdvance(text);
    const double cell = tabularDigitWidth(style) + spacingOf(style);
    double width = 0;
    QString run;
    for (QChar c : text) {
        if (isDigit(c)) {
            if (!run.isEmpty()) width += fm.horizontalAdvance(run);
            run.clear();
            width += cell;
        } else {
            run.append(c);
        }
    }
    if (!run.isEmpty()) width += fm.horizontalAdvance(run);
    return width;
}

double baselineOffset(const OrvikTextStyle& style) {
    const QFontMetricsF fm(style.font());
    const double natural = fm.ascent() + fm.descent();
    const double box = style.height ? *style.height * style.sizeOr() : fm.height();
    return (box - natural) / 2 + fm.ascent();
}

void paintTextAtBaseline(QPainter& painter, const QString& text, const OrvikTextStyle& style, QPointF origin) {
    const QFont font = style.font();
    painter.save();
    painter.setFont(font);
    if (style.color) painter.setPen(*style.color);
    if (!style.tabular) {
        painter.drawText(origin, text);
        painter.restore();
        return;
    }
    const QFontMetricsF fm(font);
    const double digit = tabularDigitWidth(style);
    const double cell = digit + spacingOf(style);
    double x = origin.x();
    QString run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        painter.drawText(QPointF(x, origin.y()), run);
        x += fm.horizontalAdvance(run);
        run.clear();
    };
    for (QChar c : text) {
        if (isDigit(c)) {
            flush();
            const double own = fm.horizontalAdvance(c) - spacingOf(style);
            painter.drawText(QPointF(x + (digit - own) / 2, origin.y()), QString(c));
            x += cell;
        } else {
            run.append(c);
        }
    }
    flush();
    painter.restore();
}

QString elideText(const QString& text, const OrvikTextStyle& style, double width) {
    if (measureText(text, style) <= width + 1) return text;  // sizes are rounded up to whole pixels
    const QString ellipsis = QStringLiteral("…");
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString candidate = text.left(n) + ellipsis;
        if (measureText(candidate, style) <= width) return candidate;
    }
    return ellipsis;
}

void paintTextIn(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text,
                 const OrvikTextStyle& style, bool elide) {
    const QString shown = elide ? elideText(text, style, rect.width()) : text;
    const double w = measureText(shown, style);
    const QFontMetricsF fm(style.font());
    double x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - w / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - w;
    const double box = style.height ? *style.height * style.sizeOr() : fm.height();
    double top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top = rect.center().y() - box / 2;
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - box;
    paintTextAtBaseline(painter, shown, style, QPointF(x, top + baselineOffset(style)));
}

void paintIcon(QPainter& painter, const QRectF& rect, char32_t codePoint, double size, const QColor& color) {
    ensureOrvikFonts();
    QFont font(kLucideFamily);
    font.setPointSizeF(pointsForLogicalPixels(size));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    painter.restore();
}

QStringList wrapTextLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1.0, width));
        if (maxLines > 0 && out.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            out << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (out.isEmpty()) out << QString();
    return out;
}

}  // namespace orvik_ui::foundation
