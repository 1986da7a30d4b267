#include "compact/line_text.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>

#include <cmath>

namespace orvik_ui::compact {

using foundation::elideText;
using foundation::measureText;
using foundation::OrvikTextStyle;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

OrvikLineText::OrvikLineText(const QString& text, StyleFn style, Overflow overflow, Qt::Alignment alignment,
                             QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)), overflow_(overflow), alignment_(alignment) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

void OrvikLineText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

double OrvikLineText::naturalWidth() const { return measureText(text_, style()); }

QString OrvikLineText::shownText() const {
    if (overflow_ == Overflow::scaleDown) return text_;
    return elideText(text_, style(), width());
}

double OrvikLineText::shownScale() const {
    if (overflow_ != Overflow::scaleDown) return 1;
    const double natural = naturalWidth();
    return natural > width() && natural > 0 ? width() / natural : 1;
}

QSize OrvikLineText::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(naturalWidth())), static_cast<int>(std::ceil(style().lineHeight())));
}

QSize OrvikLineText::minimumSizeHint() const { return QSize(0, static_cast<int>(std::ceil(style().lineHeight()))); }

void OrvikLineText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikTextStyle s = style();
    const double scale = shownScale();
    if (scale < 1) {
        // Scaled to the full width, so only the vertical place depends on the alignment.
        const double line = s.lineHeight();
        const double y = (alignment_ & Qt::AlignTop) ? 0 : (height() - line * scale) / 2;
        p.translate(0, y);
        p.scale(scale, scale);
        paintTextIn(p, QRectF(0, 0, naturalWidth() + 1, line), Qt::AlignLeft | Qt::AlignTop, text_, s, false);
        return;
    }
    paintTextIn(p, QRectF(rect()), alignment_, shownText(), s, false);
}

}  // namespace orvik_ui::compact
