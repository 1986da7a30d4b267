#pragma once
// How many of a chrome bar's actions fit beside its title.

#include <optional>
#include <vector>

namespace orvik_ui::chrome_actions {

struct OrvikChromeFit {
    double titleWidth = 0;      // width left to the title area
    bool primaryRound = false;  // the primary action shows as a 34-pixel round plus
    bool searchRound = false;   // the search shows as a 34-pixel round icon
    int shown = 0;              // ordinary actions shown as pills, from the first
};

// Ordinary actions leave from the end first, then the primary turns round, then the search.
// Every control is followed by a gap of 10.
OrvikChromeFit fitChromeBar(const std::vector<double>& fixedWidths, std::optional<double> primaryWidth,
                            std::optional<double> searchWidth, const std::vector<double>& actionWidths,
                            double available, double leastTitle, double wantedTitle);

}  // namespace orvik_ui::chrome_actions
