#include "orvik_ui/calm/calm_glyph.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::calm {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

CalmGlyph::CalmGlyph(char32_t glyph, double size, std::function<QColor(const QWidget*)> color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)) {
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setProperty("orvikAccessibilityHidden", true);
    watchOrvikTheme(this);
}

void CalmGlyph::setGlyph(char32_t glyph) {
    glyph_ = glyph;
    update();
}

QSize CalmGlyph::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return QSize(side, side);
}

void CalmGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()).translated(0, nudge_), glyph_, size_, color_(this));
}

void paintGlow(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double blur, double spread) {
    // A blur of radius b spreads the colour over about b pixels: stack fading rings.
    painter.save();
    painter.setPen(Qt::NoPen);
    const int steps = std::max(1, static_cast<int>(std::ceil(blur / 2)));
    for (int i = steps; i >= 1; --i) {
        const double grow = spread + blur * i / steps;
        QColor c = color;
        c.setAlphaF(color.alphaF() * (1.0 - static_cast<double>(i - 1) / steps) / steps * 1.6);
        QPainterPath path;
        path.addRoundedRect(rect.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
        painter.fillPath(path, c);
    }
    painter.restore();
}

CalmTintPill::CalmTintPill(const QString& text, double size, QWidget* parent)
    : QWidget(parent), text_(text), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    watchOrvikTheme(this);
}

OrvikTextStyle CalmTintPill::style() const {
    return orvikType(this).px(size_).withWeight(600).withColor(compact(this).accentInk);
}

QSize CalmTintPill::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(measureText(text_, style()) + 20)),
                 static_cast<int>(std::ceil(style().lineHeight() + 6)));
}

void CalmTintPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(pill, compact(this).accentTint);
    paintTextIn(p, QRectF(rect()).adjusted(10, 0, -10, 0), Qt::AlignCenter, text_, style());
}

}  // namespace orvik_ui::calm
