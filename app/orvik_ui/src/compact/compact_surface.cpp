#include "compact/compact_surface.hpp"

#include <QPainter>
#include <QPainterPath>

#include "orvik_ui/theme_host.hpp"

namespace orvik_ui {

CompactSurface::CompactSurface() { watchOrvikTheme(this); }

void CompactSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), 24, 24);
  p.fillPath(card, compact(this).surface);
}

}  // namespace orvik_ui
