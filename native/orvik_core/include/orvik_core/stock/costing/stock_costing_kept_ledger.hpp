#pragma once
// A product's ledger kept between the costings of its new movements, so that
// a movement dated after every stored one is costed without replaying the
// product's history. The kept ledger is always the one a replay of the
// stored movements would build, before its final switch of periods; whatever
// cannot keep that promise is refused and left to a fresh replay.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

// The stored movements of one product that a new movement may refer to,
// fetched when needed. Every list is in the order the history is read in.
class HistoryLookup {
  public:
    virtual ~HistoryLookup() = default;
    virtual std::optional<CostMovement> with_id(const std::string& id) const = 0;
    // Movements whose related document is `document`.
    virtual std::vector<CostMovement> with_document(const std::string& document) const = 0;
    // Movements without a related document on the day, created at `created_at`.
    virtual std::vector<CostMovement> at_moment(const std::string& day, const std::string& created_at) const = 0;
};

// Invariant: ledger state == the state replay() is in after feeding every
// stored movement of the product, in costing order, before its final
// switches; last_ is the costing-order key of the latest of them.
class KeptLedger {
  public:
    // Replays the product's movements (others' and deleted ones are left out).
    KeptLedger(CostingSettings settings, const std::string& product_id, const std::vector<CostMovement>& movements,
               double fallback_cost);
    ~KeptLedger();
    KeptLedger(KeptLedger&&) noexcept;
    KeptLedger& operator=(KeptLedger&&) noexcept;

    // What cost_new_movement answers for m against the stored movements, when
    // m sorts after every one of them; none, with nothing changed, when the
    // kept ledger cannot answer exactly (m dated earlier, other settings...).
    // After an answer the ledger holds m as costing applied it, and only
    // hold() tells whether that is also how a replay applies m as stored.
    std::optional<CostedMovement> cost(const CostingSettings& settings, const HistoryLookup& history,
                                       const CostMovement& m, double fallback_cost);

    // Whether the ledger, holding the last costed movement, equals the ledger
    // a replay builds from `stored`, that movement as written with its
    // costs. False means the kept ledger must be dropped.
    bool hold(const CostMovement& stored);

    const ProductLedger& ledger() const;

  private:
    enum class Branch { LaterCost, Incoming, Outgoing };
    struct Costed {
        CostMovement given;
        CostedMovement answer;
        Branch branch = Branch::Outgoing;
    };

    CostingSettings settings_;
    double fallback_cost_ = 0;
    struct Run;
    std::unique_ptr<Run> run_;          // the replay state
    std::optional<CostMovement> last_;  // key fields of the latest movement held
    std::optional<Costed> costed_;      // the last costing, until hold() settles it
};

}  // namespace orvik_core::stock
