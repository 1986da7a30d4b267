#include "charts/line_painter.hpp"

#include "orvik_ui/foundation/text_paint.hpp"

#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::charts {

using foundation::measureText;
using foundation::OrvikTextStyle;
using foundation::paintTextAtBaseline;

void orvikChartText(QPainter& p, const QString& text, const OrvikTextStyle& style, double baseline, double x,
                    OrvikTextAlign align) {
    const double w = measureText(text, style);
    double left = x;
    if (align == OrvikTextAlign::center)
        left = x - w / 2;
    else if (align == OrvikTextAlign::right)
        left = x - w;
    paintTextAtBaseline(p, text, style, QPointF(left, baseline));
}

void orvikChartDot(QPainter& p, QPointF c, const QColor& color, double radius, const QColor& surface) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(surface);
    p.drawEllipse(c, radius + 1, radius + 1);
    p.setBrush(color);
    p.drawEllipse(c, radius - 1, radius - 1);
    p.restore();
}

std::vector<QPointF> OrvikLinePainter::positionsOf(std::size_t j) const {
    std::vector<QPointF> out;
    if (!points) return out;
    for (std::size_t i = 0; i < points->size(); ++i)
        if (auto v = (*points)[i].valueAt(j)) out.emplace_back(geometry.x(static_cast<double>(i)), geometry.y(*v));
    return out;
}

void OrvikLinePainter::paint(QPainter& p, QSizeF size) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF& r = geometry.rect;
    const int n = points ? static_cast<int>(points->size()) : 0;

    if (bands) {
        for (const OrvikChartBand& b : *bands) {
            QPainterPath path;
            const double x0 = geometry.x(b.from), x1 = geometry.x(b.to);
            path.addRoundedRect(QRectF(QPointF(x0, r.top()), QPointF(x1, r.bottom())), 10, 10);
            p.fillPath(path, bandColor);
            orvikChartText(p, b.label.toUpper(), bandStyle, r.top() + 17, x0 + 12);
        }
    }

    const double axisSize = axisStyle.size.value_or(11);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const double y = geometry.y(ticks[k]);
        p.setPen(QPen(gridColor, 1));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        if (k < tickLabels.size())
            orvikChartText(p, tickLabels[k], axisStyle, y + 0.35 * axisSize, r.left() - 12, OrvikTextAlign::right);
    }

    for (int g : xLabels) {
        if (g < 0 || g >= n) continue;
        OrvikTextAlign align = OrvikTextAlign::center;
        if (g == n - 1)
            align = OrvikTextAlign::right;
        else if (g == 0 && n >= 2)
            align = OrvikTextAlign::left;
        orvikChartText(p, (*points)[g].label, axisStyle, size.height() - 6, geometry.x(g), align);
    }

    if (series) {
        int firstSolid = -1;
        for (std::size_t j = 0; j < series->size(); ++j)
            if (!(*series)[j].dashed) {
                firstSolid = static_cast<int>(j);
                break;
            }
        for (int j = static_cast<int>(series->size()) - 1; j >= 0; --j) {
            const OrvikChartSeries& s = (*series)[j];
            const std::vector<QPointF> pos = positionsOf(j);
            if (pos.empty()) continue;
            QPainterPath curve = orvikSmoothPath(pos);
            if (s.fill) orvikPaintFill(p, curve, pos, s.color, r.bottom());
            QPen pen(s.color, s.dashed ? 1.25 : (j == firstSolid ? 2.0 : 1.5));
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(s.dashed ? Qt::FlatCap : Qt::RoundCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(s.dashed ? orvikDash(curve) : curve);
            if (s.endDot) orvikChartDot(p, pos.back(), s.color, 4, surfaceColor);
            for (int m : s.marks) {
                if (m < 0 || m >= n) continue;
                if (auto v = (*points)[m].valueAt(j))
                    orvikChartDot(p, QPointF(geometry.x(m), geometry.y(*v)), markColor, 4.5, surfaceColor);
            }
        }
    }

    if (selected && *selected >= 0 && *selected < n) {
        const double x = geometry.x(*selected);
        QColor guide = guideColor;
        guide.setAlphaF(static_cast<float>(guide.alphaF() * 0.55));
        p.setPen(QPen(guide, 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        if (series)
            for (std::size_t j = 0; j < series->size(); ++j) {
                const OrvikChartSeries& s = (*series)[j];
                if (auto v = (*points)[*selected].valueAt(j))
                    orvikChartDot(p, QPointF(x, geometry.y(*v)), s.dashed ? guideColor : s.color, s.dashed ? 3.5 : 4.5,
                                  surfaceColor);
            }
    }
    p.restore();
}

bool OrvikLinePainter::shouldRepaint(const OrvikLinePainter& old) const {
    return selected != old.selected || points != old.points || series != old.series || bands != old.bands ||
           geometry.rect != old.geometry.rect || gridColor != old.gridColor || surfaceColor != old.surfaceColor;
}

}  // namespace orvik_ui::charts
