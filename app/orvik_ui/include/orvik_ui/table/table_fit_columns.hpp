#pragma once
// Fitting a table's fixed columns into the width it has: shrink towards minimum widths first,
// in proportion to each column's room, then leave out prioritised columns, lowest first.

#include <optional>
#include <vector>

namespace orvik_ui::table {

struct OrvikFitColumn {
    double width = 0;
    std::optional<double> minWidth;  // none: the column does not shrink
    std::optional<int> priority;     // none: the column is never left out
};

// One width per column, 0 for a column left out. `reserved` is the room flexible columns keep.
// A width that is not finite returns the declared widths.
std::vector<double> orvikFitColumns(const std::vector<OrvikFitColumn>& columns, double available, double reserved);

}  // namespace orvik_ui::table
