#pragma once
// How the toolbar row shares its width: trailing controls and the search field first, the
// inline chips get what is left, and what the chips leave widens the search field.

#include "orvik_ui/table/table_inline_filters.hpp"

#include <vector>

namespace orvik_ui::table {

struct TableToolbarInput {
    double width = 0;  // the width the table was given
    bool full = true;  // the full toolbar (sort icon, columns button, density toggle)
    bool hasSort = false;
    double sortLabelWidth = 0;     // widest measured sort text (plain toolbar)
    double columnsLabelWidth = 0;  // measured "Columns" text (full toolbar)
    bool hasFilters = false;
    double filtersButtonWidth = 0;                // measured label + badge + 59
    std::vector<std::vector<double>> candidates;  // inline chip variants
    bool sheetOnly = false;
};

struct TableToolbarBudget {
    bool density = false;    // the density toggle shows
    double sortReserve = 0;  // 0 without a sort control
    double columnsReserve = 0;
    double trailing = 0;    // T
    double chipBudget = 0;  // G
    OrvikInlineFit fit;
    bool compactButton = false;
    double search = 0;    // S after growing
    double stripMax = 0;  // the strip's largest width
};

TableToolbarBudget tableToolbarBudget(const TableToolbarInput& in);

}  // namespace orvik_ui::table
