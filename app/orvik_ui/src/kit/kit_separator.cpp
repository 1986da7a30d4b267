#include "orvik_ui/kit/kit_separator.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>

namespace orvik_ui::kit {

using foundation::orvik;
using foundation::watchOrvikTheme;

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

}  // namespace orvik_ui::kit
