#include "orvik_ui/kit/kit_separator.hpp"

#include "orvik_ui/theme_host.hpp"

#include <QPainter>

namespace orvik_ui {

KitSeparator::KitSeparator(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setProperty("orvikAccessibilityHidden", true);
  watchOrvikTheme(this);
}

QColor KitSeparator::lineColor() const { return orvik(this).colors.border; }

void KitSeparator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), lineColor());
}

}  // namespace orvik_ui
