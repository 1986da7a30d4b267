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

class ProductLedger {
public:
    ProductLedger() = default;
    ProductLedger(std::string product_id, Method method);

    std::optional<double> last_receipt_cost;
    std::string product_id;
    std::vector<Lot> lots;
    std::vector<Waiting> waiting;
    std::vector<Fill> fills;
    std::vector<AverageStep> average_steps;
    std::vector<ValueChange> value_changes;
    std::vector<CostChange> cost_changes;
    std::optional<std::string> opened_on;
    std::unordered_map<std::string, std::vector<LotDraw>> draws_by_movement;
    std::map<std::string, double> on_hand_by_location;
    std::unordered_map<std::string, double> received;
    std::unordered_map<std::string, double> corrected;
    // Positions in `lots` of the lots of a location that still hold stock, FIFO order.
    std::unordered_map<std::string, std::deque<std::size_t>> open_lots;
    std::unordered_map<std::string, std::size_t> lot_index;
    double average_qty = 0;
    double average_cost = 0;
    std::uint64_t lot_seq = 0;
    Method method = Method::Fifo;

    void open(const std::string& day, const std::map<std::string, double>& opening, double unit_cost);
    void switch_method(Method to, const std::string& day);
    void apply(const CostMovement& movement);

    double on_hand() const;
    double on_hand_at(const std::string& location) const;
    std::vector<Lot> live_lots() const;
    double value() const;
    double average_unit_cost() const;
    std::optional<double> last_known_cost(const std::optional<std::string>& location = std::nullopt) const;
    // The newest lot in FIFO order (latest date, then highest sequence), if any.
    const Lot* newest_lot() const;
    // Positions in `lots` of the lots of one delivery, in the order made.
    const std::vector<std::size_t>& lots_of_origin(const std::string& origin) const;

    void add_qty(const std::string& location, double qty);
    void add_lot(Lot lot);
    void open_location(const std::string& day, const std::string& location, const std::string& kind, double qty,
                       double unit_cost);
    double take_fifo(const std::string& day, Lot& lot, std::vector<LotDraw>& draws, double wanted);

private:
    // Indexes kept beside the lots so that no step scans every lot.
    std::unordered_map<std::string, std::vector<std::size_t>> lots_by_origin_;
    std::unordered_map<std::string, std::size_t> newest_at_location_;
    std::optional<std::size_t> newest_;
    // Open lots per (location, document id), to know when a reorder is needed.
    std::map<std::pair<std::string, std::string>, std::size_t> open_by_document_;
    std::vector<char> listed_;

    void apply_cost_change(const CostMovement& m);
    void apply_average_in(const CostMovement& m);
    void apply_average_out(const CostMovement& m);
    void apply_fifo_in(const CostMovement& m);
    void apply_fifo_out(const CostMovement& m);
    void unlist(std::size_t position);
    void remove_emptied(const std::string& location);
};

bool fifo_before(const Lot& a, const Lot& b);
void settle_estimate(std::vector<LotDraw>& draws, const LotDraw& real);
std::vector<LotSummary> lot_summaries(const ProductLedger& ledger);

}  // namespace orvik_core::stock
