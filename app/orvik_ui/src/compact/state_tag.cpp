#include "orvik_ui/compact/state_tag.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

QString toString(StateTone tone) {
    static const char* names[] = {"up", "pending", "down", "muted"};
    return QStringLiteral("StateTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

StateTag::StateTag(const QString& text, Options options, QWidget* parent)
    : QWidget(parent), text_(text), options_(std::move(options)) {
    setObjectName(options_.key);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(options_.dense ? 19 : 22);
    watchOrvikTheme(this);
}

QColor StateTag::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.waiting) return t.waitTint();
    switch (options_.tone) {
        case StateTone::up:
            return t.goodTint;
        case StateTone::down:
            return t.badTint;
        default:
            return OrvikOnSurface::of(this) ? t.sunken : t.surface;
    }
}

QColor StateTag::textColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.waiting) return t.waitInk();
    switch (options_.tone) {
        case StateTone::up:
            return t.accentInk;
        case StateTone::down:
            return t.bad;
        default:
            return t.inkSoft;
    }
}

static OrvikTextStyle tagStyle(const QWidget* w, bool dense, const QColor& c) {
    return orvikType(w).px(dense ? 10.5 : 11).withWeight(600).withHeight(1.0).withColor(c);
}

QSize StateTag::sizeHint() const {
    const double pad = options_.dense ? 8 : 10;
    return QSize(static_cast<int>(std::ceil(measureText(text_, tagStyle(this, options_.dense, textColor())) + 2 * pad)),
                 options_.dense ? 19 : 22);
}

void StateTag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(pill, fillColor());
    const double pad = options_.dense ? 8 : 10;
    paintTextIn(p, box.adjusted(pad, 0, -pad, 0), Qt::AlignCenter, text_, tagStyle(this, options_.dense, textColor()));
}

}  // namespace orvik_ui::compact
