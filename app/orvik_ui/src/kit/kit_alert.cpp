#include "orvik_ui/kit/kit_alert.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvik_ui::kit {

using foundation::composite;
using foundation::KitColors;
using foundation::KitTheme;
using foundation::orvik;
using foundation::paintIcon;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

namespace {
constexpr double kIconColumn = 28;
}

KitAlert::KitAlert(KitAlertParts parts, QWidget* parent) : QWidget(parent), variant_(parts.variant) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14 + kIconColumn, 12, 14, 12);
    outer->setSpacing(2);
    if (parts.content) {
        outer->addWidget(parts.content);
    } else {
        if (parts.title) {
            auto* t = new KitText(*parts.title, [this](const QWidget* w) {
                return orvik(w).textStyles[1].withWeight(600).withColor(accentColor());
            });
            t->setObjectName(QStringLiteral("kit.alert.title"));
            outer->addWidget(t);
        }
        if (parts.description) {
            auto* d = new KitText(*parts.description, [](const QWidget* w) {
                return orvik(w).textStyles[1].withWeight(400).withColor(orvik(w).colors.mutedForeground);
            });
            d->setObjectName(QStringLiteral("kit.alert.description"));
            d->setWrap(true);
            outer->addWidget(d);
        }
    }
    if (!parts.actions.empty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->setContentsMargins(0, 8, 0, 0);
        for (QWidget* a : parts.actions) row->addWidget(a);
        row->addStretch(1);
        outer->addLayout(row);
    }
    setAccessibleName(parts.title.value_or(QString()));
    watchOrvikTheme(this);
}

QColor KitAlert::accentColor() const {
    const KitColors& k = orvik(this).colors;
    switch (variant_) {
        case KitAlertVariant::info:
            return k.infoForeground;
        case KitAlertVariant::success:
            return k.successForeground;
        case KitAlertVariant::warning:
            return k.warningForeground;
        case KitAlertVariant::error:
            return k.destructiveForeground;
    }
    return k.foreground;
}

char32_t KitAlert::icon() const {
    switch (variant_) {
        case KitAlertVariant::info:
            return icons::info;
        case KitAlertVariant::success:
            return icons::circleCheck;
        case KitAlertVariant::warning:
            return icons::triangleAlert;
        case KitAlertVariant::error:
            return icons::circleAlert;
    }
    return icons::info;
}

void KitAlert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& kit = orvik(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kit.radii[2], kit.radii[2]);
    const QColor accent = accentColor();
    p.fillPath(path, variant_ == KitAlertVariant::info ? kit.colors.card
                                                       : composite(withAlpha(accent, 0.06), kit.colors.card));
    p.strokePath(path, QPen(variant_ == KitAlertVariant::info ? kit.colors.border : withAlpha(accent, 0.3), 1));
    paintIcon(p, QRectF(12, 12, 18, 20), icon(), 16, accent);
}

}  // namespace orvik_ui::kit
