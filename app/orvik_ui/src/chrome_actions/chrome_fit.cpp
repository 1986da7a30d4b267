#include "orvik_ui/chrome_actions/chrome_fit.hpp"

#include <algorithm>

namespace orvik_ui::chrome_actions {

namespace {
constexpr double kChromeFitGap = 10;
constexpr double kChromeFitRound = 34;
}  // namespace

OrvikChromeFit fitChromeBar(const std::vector<double>& fixedWidths, std::optional<double> primaryWidth,
                            std::optional<double> searchWidth, const std::vector<double>& actionWidths,
                            double available, double leastTitle, double wantedTitle) {
    std::vector<OrvikChromeFit> candidates;
    for (int n = static_cast<int>(actionWidths.size()); n >= 0; --n) candidates.push_back({0, false, false, n});
    if (primaryWidth) candidates.push_back({0, true, false, 0});
    if (searchWidth) candidates.push_back({0, primaryWidth.has_value(), true, 0});

    auto trailing = [&](const OrvikChromeFit& c) {
        double sum = 0;
        for (int i = 0; i < c.shown; ++i) sum += actionWidths[i] + kChromeFitGap;
        if (primaryWidth) sum += (c.primaryRound ? kChromeFitRound : *primaryWidth) + kChromeFitGap;
        if (searchWidth) sum += (c.searchRound ? kChromeFitRound : *searchWidth) + kChromeFitGap;
        for (double w : fixedWidths) sum += w + kChromeFitGap;
        return sum;
    };
    for (OrvikChromeFit c : candidates) {
        const double rest = available - trailing(c);
        if (rest >= wantedTitle) {
            c.titleWidth = rest;
            return c;
        }
    }
    OrvikChromeFit last = candidates.back();
    last.titleWidth = std::max(available - trailing(last), leastTitle);
    return last;
}

}  // namespace orvik_ui::chrome_actions
