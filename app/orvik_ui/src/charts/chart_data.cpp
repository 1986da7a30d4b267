#include "charts/chart_data.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace orvik_ui::charts {

std::optional<double> OrvikTrendPoint::valueAt(std::size_t series) const {
    if (series >= values.size() || !std::isfinite(values[series])) return std::nullopt;
    return values[series];
}

QString OrvikChartSeries::labelFor(int index) const {
    if (labelAt)
        if (auto l = labelAt(index)) return *l;
    return label;
}

OrvikNiceAxis orvikNiceAxis(double x) {
    if (!(x > 0)) return {1, 1};
    const double raw = x / 4;
    const int e = static_cast<int>(std::floor(std::log(raw) / 2.302585092994046));
    double p = 1;
    if (e >= 0) {
        for (int i = 0; i < e; ++i) p *= 10;
    } else {
        p = std::pow(10.0, e);
    }
    const double f = raw / p;
    const double n = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    const double step = n * p;
    return {std::ceil(x / step) * step, step};
}

OrvikHeadroomAxis orvikHeadroomAxis(double x) {
    if (!(x > 0)) return {1, 1, {0}};
    const double step = orvikNiceAxis(x).step;
    const double half = step / 2;
    const double k = std::ceil(x * 1.15 / half - 1e-9);
    const double max = k * half;
    std::vector<double> ticks;
    for (int i = 0;; ++i) {
        const double t = i * step;
        if (!(t < max - 1e-9)) break;
        ticks.push_back(t);
    }
    return {max, step, ticks};
}

double orvikChartMax(const std::vector<OrvikTrendPoint>& points) {
    double m = 0;
    for (const auto& p : points)
        for (double v : p.values)
            if (std::isfinite(v)) m = std::max(m, v);
    return m;
}

OrvikLineGeometry::OrvikLineGeometry(int n, const OrvikPlotPadding& padding, QSizeF s, double m)
    : size(s),
      count(n),
      max(m),
      rect(QPointF(padding.left, padding.top), QPointF(s.width() - padding.right, s.height() - padding.bottom)) {}

double OrvikLineGeometry::x(double i) const {
    if (count <= 1) return (rect.left() + rect.right()) / 2;
    return rect.left() + (rect.right() - rect.left()) * i / (count - 1);
}

double OrvikLineGeometry::y(double v) const {
    const double f = max > 0 ? std::clamp(v / max, 0.0, 1.0) : 0.0;
    return rect.bottom() - f * (rect.bottom() - rect.top());
}

int OrvikLineGeometry::indexAt(double px) const {
    if (count <= 1) return 0;
    const double w = rect.right() - rect.left();
    // A plot without width selects its first point rather than dividing by zero.
    if (!(w > 0)) return 0;
    const double raw = std::round((px - rect.left()) / w * (count - 1));  // halves away from zero
    return static_cast<int>(std::clamp(raw, 0.0, static_cast<double>(count - 1)));
}

QPainterPath orvikSmoothPath(const std::vector<QPointF>& pts) {
    QPainterPath path;
    if (pts.empty()) return path;
    path.moveTo(pts[0]);
    const std::size_t n = pts.size();
    if (n == 1) return path;
    if (n == 2) {
        path.lineTo(pts[1]);
        return path;
    }
    std::vector<double> d(n - 1), m(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = pts[i + 1].x() - pts[i].x();
        d[i] = dx != 0 ? (pts[i + 1].y() - pts[i].y()) / dx : 0;
    }
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) m[i] = d[i - 1] * d[i] > 0 ? (d[i - 1] + d[i]) / 2 : 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const double a = m[i] / d[i], b = m[i + 1] / d[i], s = a * a + b * b;
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = (pts[i + 1].x() - pts[i].x()) / 3;
        path.cubicTo(QPointF(pts[i].x() + h, pts[i].y() + m[i] * h),
                     QPointF(pts[i + 1].x() - h, pts[i + 1].y() - m[i + 1] * h), pts[i + 1]);
    }
    return path;
}

QPainterPath orvikDash(const QPainterPath& path) {
    QPainterPath out;
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        if (contour.size() < 2) continue;
        std::vector<double> at(contour.size(), 0);  // length up to each vertex
        for (qsizetype i = 1; i < contour.size(); ++i)
            at[i] = at[i - 1] + std::hypot(contour[i].x() - contour[i - 1].x(), contour[i].y() - contour[i - 1].y());
        const double length = at.back();
        auto pointAt = [&](double s, qsizetype& seg) {
            while (seg + 1 < contour.size() - 1 && at[seg + 1] < s) ++seg;
            const double span = at[seg + 1] - at[seg];
            const double f = span > 0 ? (s - at[seg]) / span : 0;
            return contour[seg] + (contour[seg + 1] - contour[seg]) * std::clamp(f, 0.0, 1.0);
        };
        qsizetype seg = 0;
        for (double dist = 0; dist < length; dist += 8) {
            const double end = std::min(dist + 4, length);
            out.moveTo(pointAt(dist, seg));
            qsizetype inner = seg;
            for (qsizetype v = seg + 1; v < contour.size() && at[v] < end; ++v) {
                out.lineTo(contour[v]);
                inner = v;
            }
            out.lineTo(pointAt(end, inner));
        }
    }
    return out;
}

void orvikPaintFill(QPainter& painter, const QPainterPath& curve, const std::vector<QPointF>& positions,
                    const QColor& color, double baseline) {
    if (positions.empty()) return;
    double top = positions.front().y();
    for (const QPointF& p : positions) top = std::min(top, p.y());
    QPainterPath area = curve;
    area.lineTo(positions.back().x(), baseline);
    area.lineTo(positions.front().x(), baseline);
    area.closeSubpath();
    QLinearGradient g(QPointF(0, top), QPointF(0, baseline));
    QColor a = color, b = color;
    a.setAlphaF(0.14f);
    b.setAlphaF(0.0f);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    painter.fillPath(area, g);
}

std::vector<int> orvikXLabels(const std::vector<double>& widths, double plotWidth, std::optional<int> labelEvery,
                              bool fromStart) {
    const int n = static_cast<int>(widths.size());
    if (n < 2) return {0};
    double widest = 0;
    for (double w : widths) widest = std::max(widest, w);
    const double gap = plotWidth / (n - 1);
    int step = n - 1;
    if (labelEvery) {
        step = std::max(1, *labelEvery);
    } else {
        for (int s : {1, 2, 3, 5, 7, 10, 14, 15, 20, 30, 45, 60, 90, 120}) {
            if ((n - 1) / static_cast<double>(s) <= 6.5 && gap * s >= widest + 24) {
                step = s;
                break;
            }
        }
    }
    std::set<int> candidates{0, n - 1};
    if (fromStart)
        for (int i = 0; i < n; i += step) candidates.insert(i);
    else
        for (int i = n - 1; i >= 0; i -= step) candidates.insert(i);
    std::vector<int> out;
    for (int e : candidates) {
        if (e == 0 || e == n - 1 || (e * gap >= widest + 8 && (n - 1 - e) * gap >= widest + 8)) out.push_back(e);
    }
    return out;
}

}  // namespace orvik_ui::charts
