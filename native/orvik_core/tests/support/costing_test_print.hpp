#pragma once
// Readable failure output for costing records.

#include <ostream>

#include "orvik_core/stock/costing/stock_costing.hpp"

namespace orvik_core::stock {

inline void PrintTo(const LotDraw& d, std::ostream* os) { *os << cost_lots_text({d}); }

inline void PrintTo(const RestatedCost& r, std::ostream* os) {
    *os << r.id << " cost " << r.unit_cost << " lots " << (r.lots ? cost_lots_text(*r.lots) : "none") << " status "
        << r.status.value_or("none");
}

}  // namespace orvik_core::stock
