#include "orvik_ui/layout/flow_wrap.hpp"

#include <algorithm>
#include <cmath>

namespace orvik_ui::layout {

namespace {

double alignOffset(OrvikWrapAlign align, double free) {
    switch (align) {
        case OrvikWrapAlign::center:
            return free / 2;
        case OrvikWrapAlign::end:
            return free;
        case OrvikWrapAlign::start:
            break;
    }
    return 0;
}

}  // namespace

OrvikWrapPlacement orvikWrapPlace(const std::vector<QSize>& sizes, int width, const OrvikWrapOptions& o) {
    OrvikWrapPlacement out;
    out.rects.resize(sizes.size());
    const int room = std::max(width, 0);
    auto cut = [room](const QSize& s) { return QSize(std::min(s.width(), room), s.height()); };
    std::vector<std::vector<std::size_t>> runs;
    double running = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const double w = cut(sizes[i]).width();
        if (runs.empty() || running + o.spacing + w > room) {
            runs.push_back({i});
            running = w;
        } else {
            runs.back().push_back(i);
            running += o.spacing + w;
        }
    }
    double y = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (r > 0) y += o.runSpacing;
        double runW = -o.spacing, runH = 0;
        for (std::size_t i : runs[r]) {
            runW += o.spacing + cut(sizes[i]).width();
            runH = std::max<double>(runH, sizes[i].height());
        }
        double x = alignOffset(o.alignment, room - runW);
        for (std::size_t i : runs[r]) {
            const QSize s = cut(sizes[i]);
            const double top = y + alignOffset(o.crossAlignment, runH - s.height());
            out.rects[i] =
                QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), s.width(), s.height());
            x += s.width() + o.spacing;
        }
        y += runH;
    }
    out.height = static_cast<int>(std::ceil(y));
    out.runs = static_cast<int>(runs.size());
    return out;
}

OrvikWrap::OrvikWrap(std::vector<QWidget*> items, OrvikWrapOptions options, QWidget* parent)
    : OrvikPlacedBox(std::move(items), parent), options_(options) {}

std::vector<QSize> OrvikWrap::sizesAt(int width) const {
    std::vector<QSize> sizes;
    sizes.reserve(items().size());
    for (const QWidget* item : items()) {
        QSize s = orvikPreferredSize(item);
        if (s.width() > width && width > 0 && item->hasHeightForWidth()) s.setHeight(item->heightForWidth(width));
        sizes.push_back(s);
    }
    return sizes;
}

std::vector<QRect> OrvikWrap::place(int width, int* height) const {
    OrvikWrapPlacement placed = orvikWrapPlace(sizesAt(width), width, options_);
    if (height) *height = placed.height;
    return std::move(placed.rects);
}

int OrvikWrap::runCount(int width) const { return orvikWrapPlace(sizesAt(width), width, options_).runs; }

QSize OrvikWrap::sizeHint() const {
    double w = 0;
    for (const QWidget* item : items()) w += orvikPreferredSize(item).width();
    if (!items().empty()) w += options_.spacing * static_cast<double>(items().size() - 1);
    const int width = static_cast<int>(std::ceil(w));
    return QSize(width, heightForWidth(std::max(width, 1)));
}

}  // namespace orvik_ui::layout
