#include "orvik_ui/table/table_toolbar_budget.hpp"

#include <algorithm>

namespace orvik_ui::table {

TableToolbarBudget tableToolbarBudget(const TableToolbarInput& in) {
    TableToolbarBudget b;
    const bool wide = in.width >= 1000;
    if (in.hasSort) b.sortReserve = in.full ? 40 : in.sortLabelWidth + 54;
    if (in.full) {
        b.columnsReserve = in.columnsLabelWidth + 54;
        b.density = wide;
    }
    for (double reserve : {b.sortReserve, b.columnsReserve, b.density ? 78.0 : 0.0})
        if (reserve > 0) b.trailing += reserve + 8;
    double search = wide ? 220 : 180;
    b.chipBudget = in.width - 64 - b.trailing - search - (in.hasFilters ? 48 : 0) - 24;
    if (in.hasFilters) b.fit = fitInlineFilters(in.candidates, in.sheetOnly, b.chipBudget, in.filtersButtonWidth);
    b.search = std::min(320.0, search + std::max(0.0, b.chipBudget - b.fit.used));
    b.compactButton = in.filtersButtonWidth > b.chipBudget;
    b.stripMax = std::max(0.0, in.width - 64 - b.trailing - b.search - 24);
    return b;
}

}  // namespace orvik_ui::table
