#include "orvik_ui/calm/calm_pill.hpp"

#include <algorithm>

namespace orvik_ui::calm {

using compact::CtaPill;
using compact::CtaPillOptions;
using motion::OrvikHaptic;

CtaPillOptions OrvikCalmPill::pillOptions(const OrvikCalmPillOptions& o) {
    CtaPillOptions p;
    p.busy = o.busy;
    p.haptic = OrvikHaptic::tick;
    p.height = 64;
    p.icon = o.icon;
    p.iconSize = 20;
    p.knobSize = 48;
    p.labelSize = 20;
    p.padding = QMarginsF(28, 0, 8, 0);
    p.tone = o.tone;
    return p;
}

OrvikCalmPill::OrvikCalmPill(const QString& label, OrvikCalmPillOptions options, QWidget* parent)
    : QWidget(parent), expand_(options.expand), maxWidth_(options.maxWidth) {
    setObjectName(QStringLiteral("calm.pill"));
    pill_ = new CtaPill(label, options.onPressed, pillOptions(options), this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(pill_->sizeHint().height());
}

QSize OrvikCalmPill::sizeHint() const {
    const int w = expand_ ? pill_->sizeHint().width() : static_cast<int>(maxWidth_);
    return QSize(w, pill_->sizeHint().height());
}

void OrvikCalmPill::resizeEvent(QResizeEvent*) {
    // Not expanded: centred and never wider than the bound.
    const int w = expand_ ? width() : std::min(width(), static_cast<int>(maxWidth_));
    pill_->setGeometry((width() - w) / 2, 0, w, height());
}

}  // namespace orvik_ui::calm
