#include "orvik_ui/kit/kit_text.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::kit {

using foundation::measureText;
using foundation::OrvikTextStyle;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::wrapTextLines;
using skeleton::orvikPaintPlaceholder;
using skeleton::OrvikSkeleton;

KitText::KitText(const QString& text, StyleFn style, QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

void KitText::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void KitText::setWrap(bool wrap) {
    wrap_ = wrap;
    maxLines_ = wrap ? 0 : 1;
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(wrap);
    setSizePolicy(sp);
    updateGeometry();
}

void KitText::setMaxLines(int lines) { maxLines_ = lines; }
void KitText::setAlignment(Qt::Alignment a) {
    alignment_ = a;
    update();
}
void KitText::setTopGap(double gap) {
    topGap_ = gap;
    updateGeometry();
}

QSize KitText::sizeHint() const {
    const OrvikTextStyle s = style();
    return QSize(static_cast<int>(std::ceil(measureText(text_, s))),
                 static_cast<int>(std::ceil(s.lineHeight() + topGap_)));
}

QSize KitText::minimumSizeHint() const { return QSize(0, static_cast<int>(std::ceil(style().lineHeight() + topGap_))); }

int KitText::heightForWidth(int w) const {
    const OrvikTextStyle s = style();
    if (!wrap_) return sizeHint().height();
    const int lines = static_cast<int>(wrapTextLines(text_, s.font(), w, maxLines_).size());
    return static_cast<int>(std::ceil(lines * s.lineHeight() + topGap_));
}

int KitText::lineCountFor(int width) const {
    if (!wrap_) return 1;
    return static_cast<int>(wrapTextLines(text_, style().font(), width, maxLines_).size());
}

void KitText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const OrvikTextStyle s = style();
    const QRectF area = QRectF(rect()).adjusted(0, topGap_, 0, 0);
    if (OrvikSkeleton::showing(this)) {
        // A text line becomes a bar as tall as the line with half its height as radius.
        p.setRenderHint(QPainter::Antialiasing);
        const double h = s.sizeOr();
        const double w = std::min(area.width(), measureText(text_, s));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(area.left(), area.center().y() - h / 2, w, h), h / 2, h / 2);
        orvikPaintPlaceholder(p, this, bar);
        return;
    }
    if (!wrap_) {
        paintTextIn(p, area, alignment_, text_, s);
        return;
    }
    const QStringList lines = wrapTextLines(text_, s.font(), area.width(), maxLines_);
    double y = area.top();
    for (const QString& line : lines) {
        paintTextIn(p, QRectF(area.left(), y, area.width(), s.lineHeight()),
                    (alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line, s, false);
        y += s.lineHeight();
    }
}

KitText* namedKitText(const QString& text, KitText::StyleFn style, QWidget* parent, const char* objectName) {
    auto* k = new KitText(text, std::move(style), parent);
    k->setObjectName(QString::fromLatin1(objectName));
    return k;
}

}  // namespace orvik_ui::kit
