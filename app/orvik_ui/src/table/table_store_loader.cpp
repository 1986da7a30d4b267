#include "orvik_ui/table/table_store_loader.hpp"

#include <algorithm>
#include <cmath>

namespace orvik_ui::table {

bool tableSameShape(const TableQuery& a, const TableQuery& b) {
    if (a.view != b.view || a.search.trimmed() != b.search.trimmed() || a.sort != b.sort || a.groupBy != b.groupBy ||
        a.collapsed != b.collapsed)
        return false;
    const auto x = a.activeFilters();
    const auto y = b.activeFilters();
    if (x.size() != y.size()) return false;
    for (const auto& [key, value] : x) {
        const auto it = std::find_if(y.begin(), y.end(), [&key = key](const auto& e) { return e.first == key; });
        if (it == y.end() || !value->equals(*it->second)) return false;
    }
    return true;
}

int tablePhoneRefreshSize(int held, const std::optional<TablePhoneScroll>& scroll) {
    int seen = held;
    if (scroll && held >= 1) {
        const double content = scroll->maxExtent + scroll->viewport;
        if (content > 0) seen = static_cast<int>(std::ceil((scroll->offset + scroll->viewport) / content * held));
    }
    const int size = std::min(held, (seen / kTablePhoneStep + 1) * kTablePhoneStep);
    return std::max(kTablePhoneStep, std::min(size, kTablePhoneRefreshCap));
}

}  // namespace orvik_ui::table
