#include "orvik_ui/compact/compact_surface.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::watchOrvikTheme;

CompactSurface::CompactSurface() { watchOrvikTheme(this); }

void CompactSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 24, 24);
    p.fillPath(card, compact(this).surface);
}

}  // namespace orvik_ui::compact
