#include "orvik_ui/charts/stat_delta.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace orvik_ui::charts {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using kit::KitTooltip;
using skeleton::orvikPaintPlaceholder;
using skeleton::OrvikSkeleton;

namespace {
const QString kUp = QStringLiteral("▲ ");
const QString kDown = QStringLiteral("▼ ");
}  // namespace

QString toString(OrvikTone tone) {
    switch (tone) {
        case OrvikTone::plain:
            return QStringLiteral("OrvikTone.plain");
        case OrvikTone::good:
            return QStringLiteral("OrvikTone.good");
        case OrvikTone::bad:
            return QStringLiteral("OrvikTone.bad");
    }
    return {};
}

QString OrvikStatDelta::label() const {
    if (text) return *text;
    if (points) {
        const QString s = QString::number(std::abs(*points), 'f', 1);
        if (s == QLatin1String("0.0")) return QStringLiteral("0 pt");
        return (*points > 0 ? kUp : kDown) + s + QStringLiteral(" pt");
    }
    if (count) {
        if (*count == 0) return QStringLiteral("0");
        return (*count > 0 ? kUp : kDown) + QString::number(std::llabs(*count));
    }
    if (change) {
        if (*change == 0) return QStringLiteral("0%");
        const QString arrow = *change > 0 ? kUp : kDown;
        const long long p = std::llround(std::abs(*change) * 100);
        if (p < 1000) return arrow + QString::number(p) + QLatin1Char('%');
        return arrow + QString::number(std::llround(std::abs(*change))) + QStringLiteral("×");
    }
    return QStringLiteral("new");
}

std::optional<bool> OrvikStatDelta::up() const {
    if (text) return std::nullopt;
    std::optional<double> v;
    if (count)
        v = static_cast<double>(*count);
    else if (points)
        v = *points;
    else if (change)
        v = *change;
    if (!v || *v == 0) return std::nullopt;
    if (!count && points && std::abs(*points) < 0.05) return std::nullopt;
    return *v > 0;
}

std::optional<bool> OrvikStatDelta::good() const {
    if (text) return textGood;
    const auto u = up();
    if (u && goodWhenUp) return *u == *goodWhenUp;
    return std::nullopt;
}

QString OrvikStatDelta::chipText() const {
    const QString l = label();
    return up() ? l.mid(2) : l;
}

QPolygonF orvikDeltaArrow(bool up, double w) {
    const double u = w / 8;
    if (up) return QPolygonF({QPointF(4 * u, u), QPointF(7.6 * u, 7 * u), QPointF(0.4 * u, 7 * u)});
    return QPolygonF({QPointF(4 * u, 7 * u), QPointF(0.4 * u, u), QPointF(7.6 * u, u)});
}

OrvikDeltaChip::OrvikDeltaChip(OrvikStatDelta delta, bool compact, QWidget* parent)
    : QWidget(parent), delta_(std::move(delta)), compact_(compact) {
    setObjectName(QStringLiteral("stat.delta"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(delta_.label());
    if (delta_.hint) KitTooltip::attach(this, *delta_.hint);
    watchOrvikTheme(this);
}

QColor OrvikDeltaChip::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    const auto g = delta_.good();
    if (!g) return t.sunken;
    return *g ? t.goodTint : t.badTint;
}

QColor OrvikDeltaChip::inkColor() const {
    const OrvikCompactTokens& t = compact(this);
    const auto g = delta_.good();
    if (!g) return t.inkSoft;
    return *g ? t.accentInk : t.bad;
}

static OrvikTextStyle chipStyle(const QWidget* w, bool small, const QColor& ink) {
    return orvikType(w).px(small ? 10.5 : 11).withWeight(600).withHeight(1.0).withColor(ink).withTabular();
}

QSize OrvikDeltaChip::sizeHint() const {
    const double pad = compact_ ? 7 : 8;
    double w = 2 * pad + measureText(delta_.chipText(), chipStyle(this, compact_, inkColor()));
    if (delta_.up()) w += 8 + 4;
    return QSize(static_cast<int>(std::ceil(w)), compact_ ? 20 : 22);
}

void OrvikDeltaChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    if (OrvikSkeleton::showing(this)) {
        orvikPaintPlaceholder(p, this, pill);  // one placeholder shape for the whole chip
        return;
    }
    p.fillPath(pill, fillColor());
    const QColor ink = inkColor();
    double x = compact_ ? 7 : 8;
    if (const auto u = delta_.up()) {
        p.save();
        p.translate(x, box.center().y() - 4);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(orvikDeltaArrow(*u, 8));
        p.restore();
        x += 8 + 4;
    }
    paintTextIn(p, QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, delta_.chipText(),
                chipStyle(this, compact_, ink), false);
}

}  // namespace orvik_ui::charts
