#include "form/field_trigger.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::form {

using foundation::orvik;

OrvikFieldTrigger::OrvikFieldTrigger(OrvikFieldTriggerOptions options, QWidget* parent) : QWidget(parent) {
    foundation::watchOrvikTheme(this);
    setOptions(options);
}

void OrvikFieldTrigger::setOptions(const OrvikFieldTriggerOptions& options) {
    options_ = options;
    setCursor(options_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(options_.semanticLabel);
    setAccessibleDescription(options_.text);
    setMinimumHeight(static_cast<int>(orvikFieldHeight(this)));
    updateGeometry();
    update();
}

QColor OrvikFieldTrigger::textColor() const {
    const auto& colors = orvik(this).colors;
    if (!options_.enabled) return foundation::withAlpha(colors.mutedForeground, 0.6);
    return options_.hasValue ? colors.foreground : colors.mutedForeground;
}

QSize OrvikFieldTrigger::sizeHint() const { return QSize(200, static_cast<int>(orvikFieldHeight(this))); }

void OrvikFieldTrigger::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikFieldStyle style = orvikFieldStyle(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), style.radius, style.radius);
    p.fillPath(path, style.fill);
    if (options_.open) p.strokePath(path, QPen(orvik(this).colors.foreground, 1.5));
    const double chevron = 14;
    foundation::paintTextIn(p, QRectF(12, 0, width() - 12 - 10 - chevron - 8, height()),
                            Qt::AlignLeft | Qt::AlignVCenter, options_.text,
                            foundation::orvikType(this).px(13).withColor(textColor()));
    foundation::paintIcon(p, QRectF(width() - 10 - chevron, (height() - chevron) / 2.0, chevron, chevron),
                          icons::chevronDown, chevron, orvik(this).colors.mutedForeground);
}

}  // namespace orvik_ui::form
