#include "orvik_ui/charts/bar_chart_card.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::charts {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

namespace {
constexpr double kMargin = 18;
constexpr double kBarGap = 10;
constexpr double kChipGap = 4;
constexpr double kLabelGap = 6;
}  // namespace

std::vector<double> BarChartCard::heightFactors(const std::vector<ChartBar>& bars) {
    double max = 0;
    for (const ChartBar& b : bars) max = std::max(max, b.value);
    std::vector<double> out;
    for (const ChartBar& b : bars) out.push_back(std::clamp(max == 0 ? 0.0 : b.value / max, 0.08, 1.0));
    return out;
}

std::optional<int> BarChartCard::highlightIndex(const std::vector<ChartBar>& bars, std::optional<int> given) {
    if (given) return given;
    if (bars.empty()) return std::nullopt;
    int best = 0;
    for (int i = 1; i < static_cast<int>(bars.size()); ++i)
        if (bars[static_cast<size_t>(i)].value > bars[static_cast<size_t>(best)].value) best = i;
    return best;
}

BarChartCard::BarChartCard(const QString& title, std::vector<ChartBar> bars, std::optional<int> highlighted,
                           double chartHeight, QWidget* parent)
    : QWidget(parent),
      title_(title),
      bars_(std::move(bars)),
      highlighted_(highlightIndex(bars_, highlighted)),
      chartHeight_(chartHeight) {
    setObjectName(QStringLiteral("barChartCard"));
    setAccessibleName(title_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    watchOrvikTheme(this);
    setFixedHeight(sizeHint().height());
}

QSize BarChartCard::sizeHint() const {
    const OrvikTextStyle title = orvikType(this).px(13.5).withWeight(600);
    return QSize(320, static_cast<int>(std::ceil(14 + title.lineHeight() + chartHeight_)));
}

QRectF BarChartCard::plotRect() const {
    const OrvikTextStyle title = orvikType(this).px(13.5).withWeight(600);
    const double top = 14 + title.lineHeight();
    const QRectF card(kMargin, 0, width() - 2 * kMargin, height());
    // The plot box is the chart height; its content sits inside the 16/14/16/8 padding.
    return QRectF(card.left() + 16, top + 14, card.width() - 32, chartHeight_ - 22);
}

QRectF BarChartCard::barRect(int i) const {
    const int n = static_cast<int>(bars_.size());
    if (i < 0 || i >= n) return {};
    const QRectF plot = plotRect();
    const double w = (plot.width() - kBarGap * (n - 1)) / n;
    const OrvikTypographyTheme& type = orvikType(this);
    const OrvikTextStyle label = type.micro();
    const OrvikTextStyle chip = type.micro().withWeight(600).withHeight(1.0);
    double room = plot.height() - kLabelGap - label.lineHeight();
    if (highlighted_ && *highlighted_ == i) room -= chip.lineHeight() + 6 + kChipGap;
    room = std::max(0.0, room);
    const double h = heightFactors(bars_)[static_cast<size_t>(i)] * room;
    const double bottom = plot.bottom() - kLabelGap - label.lineHeight();
    return QRectF(plot.left() + i * (w + kBarGap), bottom - h, w, h);
}

void BarChartCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const OrvikTypographyTheme& type = orvikType(this);
    const QRectF card(kMargin, 0, width() - 2 * kMargin, height());
    QPainterPath shape;
    shape.addRoundedRect(card, 24, 24);
    p.fillPath(shape, t.surface);
    const OrvikTextStyle title = type.px(13.5).withWeight(600).withColor(t.ink);
    paintTextIn(p, QRectF(card.left() + 16, 14, card.width() - 28, title.lineHeight()), Qt::AlignLeft | Qt::AlignTop,
                title_, title);
    const OrvikTextStyle label = type.micro().withColor(t.inkFaint);
    const OrvikTextStyle chip = type.micro().withWeight(600).withHeight(1.0).withColor(Qt::white).withTabular();
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const bool hi = highlighted_ && *highlighted_ == i;
        const QRectF bar = barRect(i);
        QPainterPath b;
        b.addRoundedRect(bar, std::min(8.0, bar.width() / 2), std::min(8.0, bar.height() / 2));
        p.fillPath(b, hi ? t.accent : t.sunken);
        paintTextIn(p, QRectF(bar.left() - 4, bar.bottom() + kLabelGap, bar.width() + 8, label.lineHeight()),
                    Qt::AlignHCenter | Qt::AlignTop, bars_[static_cast<size_t>(i)].label, label);
        if (hi) {
            const QString v = bars_[static_cast<size_t>(i)].valueLabel;
            const double cw = measureText(v, chip) + 14;
            const double ch = chip.lineHeight() + 6;
            const QRectF c(bar.center().x() - cw / 2, bar.top() - kChipGap - ch, cw, ch);
            QPainterPath cp;
            cp.addRoundedRect(c, 8, 8);
            p.fillPath(cp, t.accentInk);
            paintTextIn(p, c, Qt::AlignCenter, v, chip, false);
        }
    }
}

}  // namespace orvik_ui::charts
