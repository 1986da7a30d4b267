#include "orvik_ui/table/table_fit_columns.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvik_ui::table {

std::vector<double> orvikFitColumns(const std::vector<OrvikFitColumn>& columns, double available, double reserved) {
    std::vector<double> widths;
    for (const auto& c : columns) widths.push_back(c.width);
    if (!std::isfinite(available)) return widths;
    std::vector<size_t> dropOrder;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].priority) dropOrder.push_back(i);
    std::stable_sort(dropOrder.begin(), dropOrder.end(),
                     [&](size_t a, size_t b) { return *columns[a].priority < *columns[b].priority; });
    for (size_t k = 0; k <= dropOrder.size(); ++k) {
        std::vector<bool> dropped(columns.size(), false);
        for (size_t d = 0; d < k; ++d) dropped[dropOrder[d]] = true;
        double total = 0, slack = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (dropped[i]) continue;
            total += columns[i].width;
            slack += columns[i].width - columns[i].minWidth.value_or(columns[i].width);
        }
        const double overflow = total + reserved - available;
        const double shrink = overflow <= 0 ? 0 : std::min(slack, overflow);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (dropped[i]) {
                widths[i] = 0;
                continue;
            }
            const double room = columns[i].width - columns[i].minWidth.value_or(columns[i].width);
            widths[i] = slack > 0 ? columns[i].width - room * shrink / slack : columns[i].width;
        }
        if (slack >= overflow) break;
    }
    return widths;
}

}  // namespace orvik_ui::table
