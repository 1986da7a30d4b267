#include "orvik_ui/kit/kit_badge.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::kit {

using foundation::KitColors;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikTextStyle;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

namespace {
double badgeHeight(KitBadgeSize s) { return s == KitBadgeSize::small ? 20 : 24; }
double badgePadding(KitBadgeSize s) { return s == KitBadgeSize::small ? 8 : 10; }
}  // namespace

KitBadge::KitBadge(const QString& text, KitBadgeVariant variant, QWidget* parent)
    : QWidget(parent), text_(text), variant_(variant) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

void KitBadge::setBadgeSize(KitBadgeSize s) {
    size_ = s;
    updateGeometry();
    update();
}

static OrvikTextStyle badgeStyle(const QWidget* w, KitBadgeSize s) {
    const OrvikTextStyle base = orvik(w).textStyles[0];
    return base.withSize(base.sizeOr() - (s == KitBadgeSize::small ? 1.5 : 1)).withWeight(500).withTabular();
}

QColor KitBadge::fillColor() const {
    const KitColors& k = orvik(this).colors;
    switch (variant_) {
        case KitBadgeVariant::primary:
            return k.primary;
        case KitBadgeVariant::secondary:
            return k.secondary;
        case KitBadgeVariant::outline:
            return QColor(Qt::transparent);
        case KitBadgeVariant::destructive:
            return k.destructive;
    }
    return k.secondary;
}

QColor KitBadge::textColor() const {
    const KitColors& k = orvik(this).colors;
    switch (variant_) {
        case KitBadgeVariant::primary:
            return k.primaryForeground;
        case KitBadgeVariant::secondary:
            return k.secondaryForeground;
        case KitBadgeVariant::outline:
            return k.foreground;
        case KitBadgeVariant::destructive:
            return k.onDestructive;
    }
    return k.foreground;
}

QSize KitBadge::sizeHint() const {
    const double w = measureText(text_, badgeStyle(this, size_)) + 2 * badgePadding(size_);
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(badgeHeight(size_)));
}

void KitBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(path, fillColor());
    if (variant_ == KitBadgeVariant::outline) p.strokePath(path, QPen(orvik(this).colors.border, 1));
    paintTextIn(p, box.adjusted(badgePadding(size_), 0, -badgePadding(size_), 0), Qt::AlignCenter, text_,
                badgeStyle(this, size_).withColor(textColor()));
}

}  // namespace orvik_ui::kit
