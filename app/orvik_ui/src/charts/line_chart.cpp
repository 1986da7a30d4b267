#include "charts/line_chart.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/chart_bones.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::charts {

using foundation::compact;
using foundation::elideText;
using foundation::l10n;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikTextWidth;
using foundation::orvikType;
using foundation::OrvikUiDefaults;
using foundation::paintTextAtBaseline;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using skeleton::OrvikChartBone;
using skeleton::OrvikSkeleton;

namespace {

OrvikTextStyle axisStyleOf(const QWidget* w) {
    return orvikType(w).px(11).withWeight(400).withColor(compact(w).inkFaint).withTabular();
}

OrvikTextStyle bandStyleOf(const QWidget* w) {
    return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
}

}  // namespace

std::vector<OrvikTooltipRow> orvikTooltipRows(const OrvikTrendPoint& point, int index,
                                              const std::vector<OrvikChartSeries>& series,
                                              const std::function<QString(double)>& valueLabel) {
    std::vector<OrvikTooltipRow> rows;
    bool extrasPlaced = false;
    for (std::size_t j = 0; j < series.size(); ++j) {
        const auto v = point.valueAt(j);
        if (!v) continue;
        rows.push_back({series[j].labelFor(index), valueLabel(*v), j});
        if (!extrasPlaced) {
            extrasPlaced = true;
            for (const auto& [label, value] : point.extras) rows.push_back({label, value, std::nullopt});
        }
    }
    return rows;
}

QPointF orvikTooltipPlacement(double x, const QRectF& plot, QSizeF chart, QSizeF tip) {
    double left = x + 14;
    if (left + tip.width() > plot.right()) left = x - 14 - tip.width();
    left = std::clamp(left, 0.0, std::max(0.0, chart.width() - tip.width()));
    const double top = std::clamp(plot.top() + 2, 0.0, std::max(0.0, chart.height() - tip.height()));
    return QPointF(left, top);
}

// The plot layer: takes the pointer and paints the chart.
class OrvikLinePlot : public QWidget {
  public:
    explicit OrvikLinePlot(OrvikLineChart* chart) : QWidget(chart), chart_(chart) {
        setObjectName(QStringLiteral("orvik.lineChart.plot"));
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (chart_->isEmptyChart()) return;
        QPainter p(this);
        chart_->painter().paint(p, size());
    }
    void mouseMoveEvent(QMouseEvent* e) override { pick(e->position().x()); }
    void mousePressEvent(QMouseEvent* e) override { pick(e->position().x()); }
    void leaveEvent(QEvent*) override {
        if (!chart_->isEmptyChart()) chart_->select(std::nullopt);
    }

  private:
    void pick(double x) {
        if (chart_->isEmptyChart() || OrvikSkeleton::showing(chart_)) return;
        chart_->select(chart_->geometry().indexAt(x));
    }
    OrvikLineChart* chart_;
};

OrvikLineChart::OrvikLineChart(OrvikLineChartParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selected_(params_.initialIndex) {
    setObjectName(QStringLiteral("orvik.lineChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(params_.height)));
    plot_ = new OrvikLinePlot(this);
    tooltip_ = new OrvikLineTooltip(this);
    watchOrvikTheme(this);
    refreshTooltip();
}

QSize OrvikLineChart::sizeHint() const { return QSize(480, static_cast<int>(std::ceil(params_.height))); }

void OrvikLineChart::setParams(OrvikLineChartParams params) {
    const bool countChanged = params.points->size() != params_.points->size();
    params_ = std::move(params);
    if (countChanged) selected_ = params_.initialIndex;
    setFixedHeight(static_cast<int>(std::ceil(params_.height)));
    ++rebuilds_;
    refreshTooltip();
    update();
}

void OrvikLineChart::select(std::optional<int> index) {
    if (index == selected_) return;  // the same point's catchment: no rebuild
    selected_ = index;
    ++rebuilds_;
    refreshTooltip();
    update();
}

bool OrvikLineChart::isEmptyChart() const { return params_.points->empty() || orvikChartMax(*params_.points) == 0; }

double OrvikLineChart::plotLeftPadding() const {
    const OrvikHeadroomAxis axis = orvikHeadroomAxis(orvikChartMax(*params_.points));
    const OrvikTextStyle s = axisStyleOf(this);
    double widest = 0;
    for (double t : axis.ticks) widest = std::max(widest, measureText(params_.tickLabel(t), s));
    return std::max(params_.padding.left, widest + 12);
}

OrvikLineGeometry OrvikLineChart::geometry() const {
    OrvikPlotPadding pad = params_.padding;
    pad.left = plotLeftPadding();
    const OrvikHeadroomAxis axis = orvikHeadroomAxis(orvikChartMax(*params_.points));
    return OrvikLineGeometry(static_cast<int>(params_.points->size()), pad, QSizeF(width(), params_.height), axis.max);
}

OrvikLinePainter OrvikLineChart::painter() const {
    OrvikLinePainter lp;
    const OrvikCompactTokens& t = compact(this);
    const OrvikHeadroomAxis axis = orvikHeadroomAxis(orvikChartMax(*params_.points));
    lp.geometry = geometry();
    lp.points = params_.points;
    lp.series = params_.series;
    lp.ticks = axis.ticks;
    for (double tick : axis.ticks) lp.tickLabels.push_back(params_.tickLabel(tick));
    lp.axisStyle = axisStyleOf(this);
    std::vector<double> widths;
    for (const auto& p : *params_.points) widths.push_back(measureText(p.label, lp.axisStyle));
    lp.xLabels = orvikXLabels(widths, lp.geometry.rect.width(), params_.labelEvery, params_.labelsFromStart);
    lp.bands = params_.bands;
    lp.bandStyle = bandStyleOf(this);
    lp.bandColor = withAlpha(t.sunken, t.sunken.alphaF() * 0.7);
    lp.gridColor = t.line;
    lp.surfaceColor = t.surface;
    lp.guideColor = t.inkFaint;
    lp.markColor = t.ink;
    lp.selected = selected_;
    return lp;
}

void OrvikLineChart::resizeEvent(QResizeEvent*) {
    plot_->setGeometry(rect());
    refreshTooltip();
}

void OrvikLineChart::refreshTooltip() {
    const int n = static_cast<int>(params_.points->size());
    const bool show =
        !isEmptyChart() && selected_ && *selected_ >= 0 && *selected_ < n && !OrvikSkeleton::showing(this);
    plot_->setVisible(!OrvikSkeleton::showing(this));
    if (!show) {
        tooltip_->hide();
        return;
    }
    const OrvikLineGeometry g = geometry();
    tooltip_->setContent(&(*params_.points)[*selected_], *selected_, params_.series.get(), params_.valueLabel,
                         params_.tooltipWidth, std::max(params_.tooltipWidth, g.rect.width()));
    const QSizeF tip = tooltip_->bubbleSize();
    const QPointF at = orvikTooltipPlacement(g.x(*selected_), g.rect, QSizeF(width(), params_.height), tip);
    tooltip_->setGeometry(QRectF(at, tip).toAlignedRect());
    tooltip_->show();
    tooltip_->raise();
}

void OrvikLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (OrvikSkeleton::showing(this)) {
        const OrvikPlotPadding& pad = params_.padding;
        OrvikChartBone::paintBone(
            p, this, QRectF(QPointF(pad.left, pad.top), QPointF(width() - pad.right, params_.height - pad.bottom)));
        return;
    }
    if (isEmptyChart()) {
        const QString text = OrvikUiDefaults::uiDefault(l10n(this), params_.emptyText);
        paintTextIn(p, QRectF(rect()), Qt::AlignCenter, text,
                    orvikType(this).px(12.5).withColor(compact(this).inkFaint));
    }
}

// ---- tooltip

OrvikLineTooltip::OrvikLineTooltip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.lineChart.tooltip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QColor OrvikLineTooltip::bubbleColor() const { return compact(this).fill(); }
QColor OrvikLineTooltip::textColor() const { return compact(this).onFill(); }

QColor OrvikLineTooltip::markerColor(std::size_t j) const {
    if (!series_ || j >= series_->size()) return textColor();
    const OrvikChartSeries& s = (*series_)[j];
    if (s.dashed) return withAlpha(textColor(), 0.7);
    return s.color == compact(this).ink ? textColor() : s.color;
}

void OrvikLineTooltip::setContent(const OrvikTrendPoint* point, int index, const std::vector<OrvikChartSeries>* series,
                                  std::function<QString(double)> valueLabel, double minWidth, double maxWidth) {
    series_ = series;
    title_ = point->title.value_or(point->label);
    rows_ = orvikTooltipRows(*point, index, *series, valueLabel);
    minWidth_ = minWidth;
    maxWidth_ = maxWidth;
    update();
}

static OrvikTextStyle tipTitle(const QWidget* w, const QColor& c) {
    return orvikType(w).px(11).withWeight(500).withColor(withAlpha(c, 0.66));
}
static OrvikTextStyle tipLabel(const QWidget* w, const QColor& c) {
    return orvikType(w).px(12).withWeight(400).withColor(withAlpha(c, 0.86));
}
static OrvikTextStyle tipValue(const QWidget* w, const QColor& c) {
    return orvikType(w).px(12.5).withWeight(600).withColor(c).withTabular();
}

QSizeF OrvikLineTooltip::bubbleSize() const {
    const QColor c = textColor();
    double needed = orvikTextWidth(this, title_, tipTitle(this, c)) + 28;
    for (const OrvikTooltipRow& r : rows_) {
        const double start = r.series ? 32 : 14;
        needed = std::max(needed, start + orvikTextWidth(this, r.label, tipLabel(this, c)) + 4 +
                                      orvikTextWidth(this, r.value, tipValue(this, c)) + 14);
    }
    const double w = std::min(std::max(minWidth_, std::ceil(needed) + 2), maxWidth_);
    return QSizeF(w, 38 + 21.0 * rows_.size());
}

void OrvikLineTooltip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = bubbleSize();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(QPointF(0, 0), size), 14, 14);
    p.fillPath(bubble, bubbleColor());
    p.setClipPath(bubble);
    const QColor c = textColor();
    const double w = size.width();
    const OrvikTextStyle title = tipTitle(this, c);
    paintTextAtBaseline(p, elideText(title_, title, w - 28), title, QPointF(14, 21));
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        const OrvikTooltipRow& r = rows_[j];
        const double baseline = 43 + 21.0 * j;
        const double start = r.series ? 32 : 14;
        OrvikTextStyle value = tipValue(this, c);
        const double room = w - 32 - 14 - 4;
        const double vw = measureText(r.value, value);
        if (vw > room) value = value.withSize(value.sizeOr() * room / vw);  // scale down, never up
        const double valueWidth = measureText(r.value, value);
        const double right = w - 14;
        paintTextAtBaseline(p, r.value, value, QPointF(right - valueWidth, baseline));
        const OrvikTextStyle label = tipLabel(this, c);
        paintTextAtBaseline(p, elideText(r.label, label, std::max(0.0, right - valueWidth - 4 - start)), label,
                            QPointF(start, baseline));
        if (r.series) {
            const QRectF mark(14, baseline - 8 - 4, 10, 8);
            const OrvikChartSeries& s = (*series_)[*r.series];
            if (s.dashed) {
                OrvikLineLegend::paintStrokeMark(p, mark, markerColor(*r.series), true);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(markerColor(*r.series));
                p.drawEllipse(QPointF(mark.left() + 4, mark.center().y()), 4, 4);
            }
        }
    }
}

// ---- legend

OrvikLineLegend::OrvikLineLegend(OrvikSeriesList series, bool compact, QWidget* parent)
    : QWidget(parent), series_(std::move(series)), compact_(compact) {
    setObjectName(QStringLiteral("orvik.lineLegend"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    watchOrvikTheme(this);
}

static OrvikTextStyle legendStyle(const QWidget* w, bool small) {
    return orvikType(w).px(small ? 11 : 11.5).withWeight(500).withColor(compact(w).inkSoft);
}

std::vector<QRectF> OrvikLineLegend::entryRects(double width) const {
    std::vector<QRectF> out;
    const double h = compact_ ? 24 : 28, pad = compact_ ? 9 : 11;
    double x = 0, y = 0;
    for (const OrvikChartSeries& s : *series_) {
        const double w = pad + 14 + 7 + measureText(s.label, legendStyle(this, compact_)) + pad;
        if (x > 0 && x + w > width) {
            x = 0;
            y += h + 6;
        }
        out.emplace_back(x, y, w, h);
        x += w + 6;
    }
    return out;
}

int OrvikLineLegend::heightForWidth(int w) const {
    const auto rects = entryRects(w);
    return rects.empty() ? 0 : static_cast<int>(std::ceil(rects.back().bottom()));
}

QSize OrvikLineLegend::sizeHint() const {
    const auto rects = entryRects(1e6);
    return QSize(rects.empty() ? 0 : static_cast<int>(std::ceil(rects.back().right())), heightForWidth(1e6));
}

void OrvikLineLegend::paintStrokeMark(QPainter& p, const QRectF& box, const QColor& color, bool dashed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = box.center().y();
    if (dashed) {
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::FlatCap));
        for (double x = box.left(); x < box.right(); x += 5)
            p.drawLine(QPointF(x, mid), QPointF(std::min(x + 3, box.right()), mid));
    } else {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(box.left(), mid - 1, box.width(), 2), 2, 2);
        p.fillPath(bar, color);
    }
    p.restore();
}

void OrvikLineLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto rects = entryRects(width());
    const double pad = compact_ ? 9 : 11;
    const OrvikTextStyle style = legendStyle(this, compact_);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const OrvikChartSeries& s = (*series_)[i];
        QPainterPath pill;
        pill.addRoundedRect(rects[i], rects[i].height() / 2, rects[i].height() / 2);
        p.fillPath(pill, compact(this).sunken);
        paintStrokeMark(p, QRectF(rects[i].left() + pad, rects[i].center().y() - 4, 14, 8), s.color, s.dashed);
        paintTextIn(
            p, QRectF(rects[i].left() + pad + 21, rects[i].top(), rects[i].width() - pad * 2 - 21, rects[i].height()),
            Qt::AlignLeft | Qt::AlignVCenter, s.label, style, false);
    }
}

}  // namespace orvik_ui::charts
