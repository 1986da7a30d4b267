#include "controls/alert.hpp"
#include "controls/badge.hpp"
#include "orvik_ui/controls/button.hpp"
#include "controls/card.hpp"
#include "controls/checkbox.hpp"
#include "controls/separator.hpp"
#include "controls/spinner.hpp"
#include "controls/switch.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvik_ui::controls {

using foundation::compact;
using foundation::composite;
using foundation::KitColors;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::orvikSecondaryFill;
using foundation::withAlpha;
using kit::KitAlert;
using kit::KitAlertParts;
using kit::KitAlertVariant;
using kit::KitBadge;
using kit::KitBadgeSize;
using kit::KitBadgeVariant;
using kit::KitButton;
using kit::KitButtonSize;
using kit::KitButtonState;
using kit::KitButtonVariant;
using kit::KitCard;
using kit::KitCardParts;
using kit::KitText;

namespace {

constexpr double kPill = 999;

bool secondaryLook(KitButtonVariant v) { return v == KitButtonVariant::outline || v == KitButtonVariant::secondary; }

// Outline and secondary buttons sit on the secondary fill and wash with `inkTint`.
void applySecondaryLook(KitButton* b, KitButtonVariant variant) {
    if (!secondaryLook(variant)) return;
    b->setFillResolver([b](const KitButtonState& s) -> std::optional<QColor> {
        const QColor base = orvikSecondaryFill(b);
        return (s.hovered || s.pressed) ? composite(compact(b).inkTint, base) : base;
    });
    b->setForegroundResolver([b](const KitButtonState&) -> std::optional<QColor> { return compact(b).ink; });
}

}  // namespace

OrvikButton::OrvikButton(const QString& label, std::function<void()> onPressed, OrvikButtonOptions options,
                         QWidget* parent)
    : KitButton(parent), options_(options) {
    static const double paddings[] = {14, 18, 22};
    static const double heights[] = {34, 38, 44};
    const int i = static_cast<int>(options.size);
    setLabel(label);
    setOnPressed(std::move(onPressed));
    setVariant(options.variant);
    setSize(options.size);
    setLeadingIcon(options.leadingIcon);
    setTrailingIcon(options.trailingIcon);
    setBusy(options.busy);
    setFullWidth(options.fullWidth);
    setHorizontalPadding(paddings[i]);
    setButtonHeight(options.height.value_or(heights[i]));
    setCornerRadius(kPill);
    setBorderless(true);
    // The kit's text style for the size is the interface style with the App's theme.
    setLabelStyle(std::nullopt);
    if (options.accent) {
        setFillResolver([this](const KitButtonState& s) -> std::optional<QColor> {
            const OrvikCompactTokens& t = compact(this);
            return (s.hovered || s.pressed) ? composite(withAlpha(t.ink, 0.12), t.accent) : t.accent;
        });
        setForegroundResolver(
            [](const KitButtonState&) -> std::optional<QColor> { return QColor::fromRgba(0xFFFFFFFF); });
    } else {
        applySecondaryLook(this, options.variant);
    }
}

OrvikIconButton::OrvikIconButton(char32_t icon, const QString& label, std::function<void()> onPressed,
                                 KitButtonVariant variant, QWidget* parent)
    : KitButton(parent) {
    setLabel(label);
    setOnPressed(std::move(onPressed));
    setVariant(variant);
    setSize(KitButtonSize::small);
    setIconOnly(true);
    setLeadingIcon(icon);
    setButtonHeight(34);
    setCornerRadius(kPill);
    setBorderless(true);
    applySecondaryLook(this, variant);
}

OrvikCard::OrvikCard(OrvikCardParts parts, QWidget* parent)
    : KitCard(KitCardParts{parts.title, parts.description, parts.headerEnd, parts.content, parts.footer}, parent) {
    // Content inside reads the opposite on-surface flag (see OrvikOnSurface::of).
    setProperty("orvikSurfaceCard", true);
    setBackgroundResolver([this] {
        const OrvikCompactTokens& t = compact(this);
        return OrvikOnSurface::of(this) ? t.sunken : t.surface;
    });
    setBorderColor(parts.borderColor.value_or(QColor(Qt::transparent)));
}

OrvikSwitch::OrvikSwitch(bool value, std::function<void(bool)> onChanged, const QString& label, QWidget* parent)
    : OrvikToggle(value, std::move(onChanged), label, QString(), parent) {}

OrvikBadge::OrvikBadge(const QString& text, KitBadgeVariant variant, QWidget* parent)
    : KitBadge(text, variant, parent) {
    setBadgeSize(KitBadgeSize::small);
}

namespace {

KitAlertParts alertParts(OrvikAlertParts& parts) {
    KitAlertParts k;
    k.variant = parts.variant;
    k.actions = parts.actions;
    if (!parts.trailing) {
        k.title = parts.title;
        k.description = parts.description;
        return k;
    }
    // With a trailing view the text column and the view share one row.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("orvik.alert.row"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    const KitAlertVariant variant = parts.variant;
    auto* title = new KitText(parts.title, [variant](const QWidget* w) {
        const KitColors& c = orvik(w).colors;
        const QColor ink = variant == KitAlertVariant::info      ? c.infoForeground
                           : variant == KitAlertVariant::success ? c.successForeground
                           : variant == KitAlertVariant::warning ? c.warningForeground
                                                                 : c.destructiveForeground;
        return orvik(w).textStyles[1].withWeight(600).withColor(ink);
    });
    title->setObjectName(QStringLiteral("kit.alert.title"));
    column->addWidget(title);
    if (parts.description) {
        auto* d = new KitText(*parts.description, [](const QWidget* w) {
            return orvik(w).textStyles[1].withWeight(400).withColor(orvik(w).colors.mutedForeground);
        });
        d->setObjectName(QStringLiteral("kit.alert.description"));
        d->setWrap(true);
        d->setTopGap(2);
        column->addWidget(d);
    }
    h->addLayout(column, 1);
    h->addWidget(parts.trailing, 0, Qt::AlignVCenter);
    k.content = row;
    return k;
}

}  // namespace

OrvikAlert::OrvikAlert(OrvikAlertParts parts, QWidget* parent) : KitAlert(alertParts(parts), parent) {
    setAccessibleName(parts.title);
}

}  // namespace orvik_ui::controls
