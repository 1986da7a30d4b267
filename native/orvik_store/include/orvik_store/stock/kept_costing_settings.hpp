#pragma once
// The costing settings of one connection, kept between the costing step's
// calls: a count of thousands of lines costs each of its movements with the
// same settings, and reading them means reading and parsing the whole
// settings document.
//
// Temporary triggers on "company_settings" renew a mark with a stamp never
// used before on every row change; a rolled-back change takes its mark back
// with it. The kept settings are used while the mark is the one they were
// read under and no other connection has committed since (PRAGMA
// data_version); anything else reads them afresh.

#include <cstdint>
#include <optional>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

class KeptCostingSettings {
  public:
    // The settings as costing_settings(store) reads them now.
    orvik_core::stock::CostingSettings settings(store::Store& store);
    // How many times the settings document was read.
    std::uint64_t reads() const { return reads_; }

  private:
    // The mark, or nothing when the triggers are missing and could not be made.
    std::optional<std::int64_t> mark(store::Store& store);

    std::optional<orvik_core::stock::CostingSettings> kept_;
    std::int64_t stamp_ = 0;  // the mark the kept settings were read under
    std::int64_t data_version_ = -1;
    bool function_registered_ = false;
    std::uint64_t reads_ = 0;
};

}  // namespace orvik_store::stock
