#include "orvik_ui/table/page_stats.hpp"

#include <QVBoxLayout>

namespace orvik_ui::table {

OrvikPageStatsScope::OrvikPageStatsScope(bool visible, QWidget* child, QWidget* parent)
    : OrvikScope("orvikPageStats", visible, child, parent) {}

bool OrvikPageStatsScope::visibleOf(const QWidget* widget) {
    const QVariant v = foundation::inheritedValue(widget, "orvikPageStats");
    return !v.isValid() || v.toBool();
}

OrvikPageStats::OrvikPageStats(QWidget* strip, QWidget* parent) : QWidget(parent), strip_(strip) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (strip_) layout->addWidget(strip_);
    follow();
}

bool OrvikPageStats::event(QEvent* e) {
    if (e->type() == foundation::kOrvikScopeChanged || e->type() == QEvent::ParentChange) follow();
    return QWidget::event(e);
}

void OrvikPageStats::follow() {
    const bool show = OrvikPageStatsScope::visibleOf(this);
    if (strip_) strip_->setVisible(show);
    if (show) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(0);
    }
}

}  // namespace orvik_ui::table
