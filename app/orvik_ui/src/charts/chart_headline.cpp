#include "charts/chart_headline.hpp"

#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::charts {

using controls::OrvikFitText;
using foundation::compact;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;

namespace {

KitText* captionText(const QString& text) {
    return new KitText(text, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkSoft); });
}

}  // namespace

OrvikChartHeadline::OrvikChartHeadline(OrvikChartHeadlineParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(params_.totals.empty() ? QString() : QStringLiteral("orvik.chartHeadline"));
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);

    auto* figureBlock = new QWidget(this);
    figureBlock->setObjectName(QStringLiteral("orvik.chartHeadline.figure"));
    auto* col = new QVBoxLayout(figureBlock);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (params_.caption) col->addWidget(captionText(*params_.caption));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const double size = params_.figureSize;
    const OrvikFitText::StyleFn figureStyle = [size](const QWidget* w) {
        return orvikType(w)
            .px(size)
            .withWeight(600)
            .withLetterSpacing(-0.02 * size)
            .withHeight(1.15)
            .withColor(compact(w).ink)
            .withTabular();
    };
    auto* fig = new OrvikFitText(params_.figure, figureStyle, Qt::AlignLeft);
    fig->setFixedHeight(static_cast<int>(std::ceil(figureStyle(this).lineHeight())));
    row->addWidget(fig, 1);
    if (params_.delta) {
        row->addSpacing(static_cast<int>(params_.deltaGap));
        row->addWidget(new OrvikDeltaChip(*params_.delta, false), 0, Qt::AlignVCenter);
    }
    col->addLayout(row);
    blocks_.push_back(figureBlock);

    for (const OrvikChartTotal& t : params_.totals) {
        auto* block = new QWidget(this);
        block->setObjectName(t.key);
        auto* c = new QVBoxLayout(block);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(captionText(t.label));
        c->addWidget(new KitText(t.value, [](const QWidget* w) {
            return orvikType(w)
                .fitted(orvikType(w).pxSize(14.5))
                .withWeight(600)
                .withHeight(1.5)
                .withColor(compact(w).ink)
                .withTabular();
        }));
        blocks_.push_back(block);
    }
    watchOrvikTheme(this);
}

std::vector<QRect> OrvikChartHeadline::blockRects(int width) const {
    std::vector<QRect> out;
    if (blocks_.size() == 1) {
        out.emplace_back(0, 0, width, blocks_[0]->sizeHint().height());
        return out;
    }
    // A wrap: runs 10 apart, children `totalsSpacing` apart, each run aligned on its bottom.
    int x = 0, y = 0, runStart = 0, runHeight = 0;
    auto closeRun = [&](std::size_t end) {
        for (std::size_t i = runStart; i < end; ++i) out[i].moveTop(y + runHeight - out[i].height());
    };
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const QSize s = blocks_[i]->sizeHint();
        const int w = std::min(s.width(), width);
        if (x > 0 && x + w > width) {
            closeRun(i);
            y += runHeight + 10;
            x = 0;
            runStart = static_cast<int>(i);
            runHeight = 0;
        }
        out.emplace_back(x, y, w, s.height());
        runHeight = std::max(runHeight, s.height());
        x += w + static_cast<int>(params_.totalsSpacing);
    }
    closeRun(blocks_.size());
    return out;
}

int OrvikChartHeadline::heightForWidth(int w) const {
    int bottom = 0;
    for (const QRect& r : blockRects(w)) bottom = std::max(bottom, r.bottom() + 1);
    return bottom;
}

QSize OrvikChartHeadline::sizeHint() const {
    int width = 0;
    for (QWidget* b : blocks_) width += b->sizeHint().width() + static_cast<int>(params_.totalsSpacing);
    return QSize(width, heightForWidth(100000));
}

void OrvikChartHeadline::resizeEvent(QResizeEvent*) {
    const auto rects = blockRects(width());
    for (std::size_t i = 0; i < blocks_.size(); ++i) blocks_[i]->setGeometry(rects[i]);
}

}  // namespace orvik_ui::charts
