#pragma once
// The costing ledgers of one connection's products, kept between the costing
// step's calls so that a sale at the latest date is costed without reading
// and replaying its product's whole history.
//
// A kept ledger is used only while the product's stored movements are known
// to be exactly the ones it holds. Temporary triggers on "stock_movements"
// give each product a mark that every row change renews with a stamp never
// used before, and remember the stamps it replaced; a rolled-back change
// takes its mark back with it. A kept ledger is valid while the product's
// mark is the one it saw, or when the only changes since were the inserts
// of the rows it costed, read back as it holds them. Anything else (another
// write road, raw SQL, a rollback, another connection's commit, new costing
// settings) drops it, and the next costing replays the history afresh.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

class KeptLedgers {
  public:
    KeptLedgers();
    ~KeptLedgers();
    KeptLedgers(const KeptLedgers&) = delete;
    KeptLedgers& operator=(const KeptLedgers&) = delete;

    // cost_new_movement's answer for m, whose product's history is the
    // stored movements plus `output`, this write's rows of m's product so
    // far in order; `history` reads that whole history when the kept ledger
    // cannot answer.
    orvik_core::stock::CostedMovement cost(
        store::Store& store, const orvik_core::stock::CostingSettings& settings,
        const orvik_core::stock::CostMovement& m, double fallback_cost,
        const std::vector<const nlohmann::json*>& output,
        const std::function<std::vector<orvik_core::stock::CostMovement>()>& history);

    // The row cost() last costed, as it will be written with its costs;
    // the product's kept ledger is dropped unless it holds the row alike.
    void written(const orvik_core::stock::CostMovement& stored);

    // One write's costing: it writes nothing between its rows, so what
    // ready() checks of the connection holds for all of them and is read once.
    class Batch {
      public:
        explicit Batch(KeptLedgers& ledgers) : ledgers_(ledgers) { ++ledgers_.batch_depth_; }
        ~Batch() {
            if (--ledgers_.batch_depth_ == 0) ledgers_.batch_ready_.reset();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        KeptLedgers& ledgers_;
    };

    void clear();
    // How many times a product's stored history was read and replayed.
    std::uint64_t replays() const { return replays_; }
    // Off: every costing replays, as a check on the kept ledgers.
    void set_enabled(bool on);

  private:
    struct Entry;
    bool ready(store::Store& store);
    bool check_ready(store::Store& store);
    // stamp_read: the product's mark, when this read it.
    bool valid(store::Store& store, Entry& entry, const std::vector<const nlohmann::json*>& output,
               std::optional<std::int64_t>& stamp_read);

    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    std::int64_t data_version_ = -1;
    bool enabled_ = true;
    bool function_registered_ = false;
    std::uint64_t replays_ = 0;
    int batch_depth_ = 0;
    std::optional<bool> batch_ready_;  // ready()'s answer within the open batch
};

}  // namespace orvik_store::stock
