#pragma once
// The running costing state of one product: FIFO lots per location or one
// moving average, with outgoing quantities that found no stock waiting for
// the next incoming quantity to settle their estimated cost.

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

struct Lot {
    std::string id;
    std::string origin;
    std::string location;
    std::string date;
    std::string kind;
    std::string movement;
    std::optional<std::string> document_id;
    std::optional<std::string> document_type;
    std::optional<std::string> emptied_on;
    double cost = 0;
    double qty = 0;
    double remaining = 0;
    std::uint64_t seq = 0;
};

struct Waiting {
    std::optional<std::string> movement_id;
    std::string location_id;
    double qty = 0;
    double estimated_cost = 0;
    std::string date;

    nlohmann::json to_value() const;
};

struct Fill {
    std::string movement;
    std::string by;
    LotDraw draw;
};

struct AverageStep {
    std::string movement_id;
    std::string kind;
    std::string date;
    std::optional<std::string> document_id;
    double before = 0;
    double received = 0;
    double cost = 0;
    double average_before = 0;
    double average_after = 0;

    nlohmann::json to_value() const;
};

struct ValueChange {
    std::string movement_id;
    std::string day;
    double amount = 0;
};

struct CostChange {
    std::string movement;
    std::string kind;
    std::string date;
    std::string delivery;
    double unit_cost = 0;
    double applied = 0;
    double expensed = 0;
};

struct LotSummary {
    std::string origin;
    std::string date;
    std::string kind;
    double cost = 0;
    double received = 0;
    double remaining = 0;
    double value = 0;
    std::optional<std::string> document_id;
    std::optional<std::string> document_type;
    std::optional<std::string> emptied_on;
    std::vector<std::pair<std::string, double>> locations;
    double corrected = 0;
    double cost_changed = 0;

    nlohmann::json to_value() const;
};

// Invariants, checked after every change in debug builds:
// - listed_ has one flag per lot; a lot is listed exactly when its position
//   is in open_lots_, once, under its own location;
// - each list of open_lots_ is non-empty and in FIFO order; the Average
//   method keeps no open lots;
// - lot_index_, lots_by_origin_, newest_at_location_ and newest_ point at
//   lots of that id, origin and location; newest_ is set once there are lots;
// - open_by_document_ counts the listed lots of each (location, document);
// - no lot's sequence number is above lot_seq_.
class ProductLedger {
  public:
    ProductLedger() = default;
    ProductLedger(std::string product_id, Method method);

    // The opening stock on `day` at one unit cost, and the cost of the last
    // receipt before it.
    void open(const std::string& day, const std::map<std::string, double>& opening, double unit_cost,
              std::optional<double> last_receipt_cost = std::nullopt);
    // A fresh ledger whose history ends before its lots began: the opening
    // quantities held at one average cost, without an opening day.
    void hold_opening_at_average(const std::map<std::string, double>& opening, double unit_cost);
    void switch_method(Method to, const std::string& day);
    void apply(const CostMovement& movement);
    // Room for this many lots, so adding them moves none.
    void reserve_lots(std::size_t count) { lots_.reserve(count); }

    const std::string& product_id() const { return product_id_; }
    Method method() const { return method_; }
    const std::vector<Lot>& lots() const { return lots_; }
    // Outgoing quantities that found no stock, oldest first.
    const std::vector<Waiting>& waiting() const { return waiting_; }
    // Waiting quantities later settled by an incoming movement, in the order settled.
    const std::vector<Fill>& fills() const { return fills_; }
    const std::vector<AverageStep>& average_steps() const { return average_steps_; }
    const std::vector<ValueChange>& value_changes() const { return value_changes_; }
    const std::vector<CostChange>& cost_changes() const { return cost_changes_; }
    const std::optional<double>& last_receipt_cost() const { return last_receipt_cost_; }
    const std::optional<std::string>& opened_on() const { return opened_on_; }
    // The draws of each outgoing movement, estimates included until settled.
    const std::unordered_map<std::string, std::vector<LotDraw>>& draws_by_movement() const {
        return draws_by_movement_;
    }
    const std::map<std::string, double>& on_hand_by_location() const { return on_hand_by_location_; }
    // Quantity received per receipt movement id; corrections per delivery line id.
    const std::unordered_map<std::string, double>& received() const { return received_; }
    const std::unordered_map<std::string, double>& corrected() const { return corrected_; }
    // Positions in lots() of the lots of a location that still hold stock, FIFO order.
    const std::unordered_map<std::string, std::deque<std::size_t>>& open_lots() const { return open_lots_; }
    // Position in lots() of the lot with an id.
    const std::unordered_map<std::string, std::size_t>& lot_index() const { return lot_index_; }
    double average_qty() const { return average_qty_; }
    double average_cost() const { return average_cost_; }

    double on_hand() const;
    double on_hand_at(const std::string& location) const;
    std::vector<Lot> live_lots() const;
    double value() const;
    double average_unit_cost() const;
    std::optional<double> last_known_cost(const std::optional<std::string>& location = std::nullopt) const;
    // The newest lot in FIFO order (latest date, then highest sequence), if any.
    const Lot* newest_lot() const;
    // Positions in lots() of the lots of one delivery, in the order made.
    const std::vector<std::size_t>& lots_of_origin(const std::string& origin) const;
    // False once a lot took over the id of an earlier lot; a stored draw's lot
    // id then no longer names the lot it was drawn from.
    bool lot_ids_unique() const { return lot_ids_unique_; }

  private:
    std::string product_id_;
    Method method_ = Method::Fifo;
    std::optional<double> last_receipt_cost_;
    std::optional<std::string> opened_on_;
    std::vector<Lot> lots_;
    std::vector<Waiting> waiting_;
    std::vector<Fill> fills_;
    std::vector<AverageStep> average_steps_;
    std::vector<ValueChange> value_changes_;
    std::vector<CostChange> cost_changes_;
    std::unordered_map<std::string, std::vector<LotDraw>> draws_by_movement_;
    std::map<std::string, double> on_hand_by_location_;
    std::unordered_map<std::string, double> received_;
    std::unordered_map<std::string, double> corrected_;
    std::unordered_map<std::string, std::deque<std::size_t>> open_lots_;
    std::unordered_map<std::string, std::size_t> lot_index_;
    double average_qty_ = 0;
    double average_cost_ = 0;
    std::uint64_t lot_seq_ = 0;
    // Indexes kept beside the lots so that no step scans every lot.
    std::unordered_map<std::string, std::vector<std::size_t>> lots_by_origin_;
    std::unordered_map<std::string, std::size_t> newest_at_location_;
    std::optional<std::size_t> newest_;
    // Open lots per (location, document id), to know when a reorder is needed.
    std::map<std::pair<std::string, std::string>, std::size_t> open_by_document_;
    std::vector<char> listed_;
    bool lot_ids_unique_ = true;

    void add_qty(const std::string& location, double qty);
    void add_lot(Lot lot);
    void open_location(const std::string& day, const std::string& location, const std::string& kind, double qty,
                       double unit_cost);
    double take_fifo(const std::string& day, Lot& lot, std::vector<LotDraw>& draws, double wanted);
    void apply_cost_change(const CostMovement& m);
    void apply_average_in(const CostMovement& m);
    void apply_average_out(const CostMovement& m);
    void apply_fifo_in(const CostMovement& m);
    void apply_fifo_out(const CostMovement& m);
    void unlist(std::size_t position);
    // Asserts the invariants above; compiled out with NDEBUG.
    void check_invariants() const;
};

bool fifo_before(const Lot& a, const Lot& b);
void settle_estimate(std::vector<LotDraw>& draws, const LotDraw& real);
std::vector<LotSummary> lot_summaries(const ProductLedger& ledger);

}  // namespace orvik_core::stock
