#include "charts/sparkline.hpp"

#include "charts/chart_data.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/chart_bones.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::charts {

using foundation::watchOrvikTheme;
using skeleton::orvikPaintPlaceholder;
using skeleton::OrvikSkeleton;
using skeleton::OrvikSparklineBone;

std::vector<QPointF> orvikSparkPositions(const std::vector<double>& values, double W, double H) {
    std::vector<QPointF> out;
    const std::size_t n = values.size();
    if (n < 2) return out;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double range = *hi - *lo == 0 ? 1 : *hi - *lo;
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(i * W / (n - 1), (*hi - values[i]) / range * (H - 4 - 6) + 4);
    return out;
}

OrvikSparkline::OrvikSparkline(OrvikValueList values, QColor color, double height, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), color_(color), height_(height) {
    setObjectName(QStringLiteral("orvik.sparkline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(height)));
    watchOrvikTheme(this);
}

bool OrvikSparkline::setData(OrvikValueList values, QColor color) {
    const bool repaint = values != values_ || color != color_;
    values_ = std::move(values);
    color_ = color;
    if (repaint) update();
    return repaint;
}

void OrvikSparkline::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (OrvikSkeleton::showing(this)) {
        QPainterPath bar;
        bar.addRoundedRect(OrvikSparklineBone::barRect(size()), 6, 6);
        orvikPaintPlaceholder(p, this, bar);
        return;
    }
    if (!values_ || values_->size() < 2) return;
    const auto pts = orvikSparkPositions(*values_, width(), height_);
    const QPainterPath curve = orvikSmoothPath(pts);
    orvikPaintFill(p, curve, pts, color_, height_);
    QPen pen(color_, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawPath(curve);
}

}  // namespace orvik_ui::charts
