#include "shell/round_icon_button.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"

#include <QPainter>

namespace orvik_ui::shell {

using foundation::compact;

OrvikRoundIconButton::OrvikRoundIconButton(OrvikRoundIconButtonOptions options, QWidget* parent)
    : backoffice::OrvikTapSurface(options.onTap, parent), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    setFixedSize(static_cast<int>(options_.size), static_cast<int>(options_.size));
    setAccessibleName(options_.label);
    setProperty("orvikSemanticButton", true);
    setFocusPolicy(options_.onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (options_.onTap) setCursor(Qt::PointingHandCursor);
    if (options_.tooltip) kit::KitTooltip::attach(this, options_.label);
    foundation::watchOrvikTheme(this);
}

QColor OrvikRoundIconButton::fillColor() const { return options_.fillColor.value_or(compact(this).surface); }
QColor OrvikRoundIconButton::iconColor() const { return options_.iconColor.value_or(compact(this).inkSoft); }
QSize OrvikRoundIconButton::sizeHint() const { return QSize(int(options_.size), int(options_.size)); }

void OrvikRoundIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = fillColor();
    if (hovered() || hasFocus()) fill = foundation::lerpColor(fill, compact(this).ink, 0.06);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect()));
    foundation::paintIcon(p, QRectF(rect()), options_.icon, options_.iconSize, iconColor());
}

}  // namespace orvik_ui::shell
