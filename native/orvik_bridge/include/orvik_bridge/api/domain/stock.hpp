#pragma once
// On-hand sums, stock counts, transfers, low stock and availability. Stock is
// a ledger: on-hand is the sum of the signed quantities of the movements the
// App passes in.
//
// Operations that take DomainOnHandMovement read every quantity_json first;
// the first one that is not JSON fails the call with the reader's message
// and nothing is summed. The others never fail.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/registry/worker_pool.hpp"

namespace orvik_bridge::api::domain {

struct DomainOnHandMovement {
    std::string product_id;
    std::string location_id;
    // The signed quantity as JSON text ("12", "\"5\""), read leniently as a number.
    std::string quantity_json;
    std::optional<std::string> sublocation_id;  // the bin, if any

    bool operator==(const DomainOnHandMovement&) const = default;
};

// key: a product id, or product id, U+001F, location id.
struct DomainOnHandTotal {
    std::string key;
    double quantity = 0;

    bool operator==(const DomainOnHandTotal&) const = default;
};

struct DomainInventoryProduct {
    std::string id;
    std::string sku;
    std::string name;
    double on_hand = 0;  // the product's stored on-hand figure
    double unit_cost = 0;
    std::string product_type;
    bool is_active = true;

    bool operator==(const DomainInventoryProduct&) const = default;
};

struct DomainStockCountRow {
    std::string product_id;
    std::string sku;
    std::string product;  // the product's name
    double expected = 0;  // what the ledger says
    double counted = 0;
    double variance = 0;  // counted - expected
    double unit_cost = 0;
    double value_change = 0;  // variance x unit cost

    bool operator==(const DomainStockCountRow&) const = default;
};

// A movement to be saved.
struct DomainPlannedMovement {
    std::string product_id;
    std::string location_id;
    double qty = 0;  // signed
    std::string type;
    std::string note;
    double unit_cost = 0;

    bool operator==(const DomainPlannedMovement&) const = default;
};

struct DomainStockTransferPlan {
    std::vector<DomainPlannedMovement> movements;  // empty when refused
    std::optional<std::string> refused;            // the refusal sentence

    bool operator==(const DomainStockTransferPlan&) const = default;
};

struct DomainLowStockProduct {
    std::string id;
    std::string sku;
    std::string name;
    bool is_active = true;
    std::string product_type;
    double on_hand = 0;
    double reorder_point = 0;
    std::optional<std::string> deleted_at;
    std::optional<bool> tracks_stock;  // only false stops tracking

    bool operator==(const DomainLowStockProduct&) const = default;
};

struct DomainLowStockAlert {
    std::vector<DomainLowStockProduct> products;
    std::int64_t count = 0;
    std::string message;  // "Milk, Eggs, Salt +2 more"

    bool operator==(const DomainLowStockAlert&) const = default;
};

struct DomainStockAvailability {
    double available = 0;
    double short_ = 0;  // "short" on the wire: reserved stock the shelf cannot cover

    bool operator==(const DomainStockAvailability&) const = default;
};

double domain_compute_product_on_hand(const std::string& product_id,
                                      const std::vector<DomainOnHandMovement>& movements);
double domain_compute_location_on_hand(const std::string& product_id, const std::string& location_id,
                                       const std::vector<DomainOnHandMovement>& movements);
// Without a sublocation only the movements outside any bin count.
double domain_compute_sublocation_on_hand(const std::string& product_id, const std::string& location_id,
                                          const std::optional<std::string>& sublocation_id,
                                          const std::vector<DomainOnHandMovement>& movements);
// One total per product, in order of first appearance.
std::vector<DomainOnHandTotal> domain_compute_on_hand_by_product(const std::vector<DomainOnHandMovement>& movements);
// One total per product-and-location key; bins are not part of the key.
std::vector<DomainOnHandTotal> domain_compute_on_hand_by_product_location(
    const std::vector<DomainOnHandMovement>& movements);
std::string domain_on_hand_by_product_location_key(const std::string& product_id, const std::string& location_id);

// counted: product id to the typed figure. One row per countable product.
std::vector<DomainStockCountRow> domain_build_stock_count_rows(const std::map<std::string, std::string>& counted,
                                                               const std::string& location_id,
                                                               const std::vector<DomainInventoryProduct>& products,
                                                               const std::vector<DomainOnHandMovement>& movements);
// The same on the bridge's worker pool; the reply carries the rows or the sentence.
void domain_build_stock_count_rows_async(std::map<std::string, std::string> counted, std::string location_id,
                                         std::vector<DomainInventoryProduct> products,
                                         std::vector<DomainOnHandMovement> movements,
                                         std::function<void(registry::Answer<std::vector<DomainStockCountRow>>)> reply);
// The rows whose variance is not exactly 0.
std::vector<DomainStockCountRow> domain_stock_count_adjustments(const std::vector<DomainStockCountRow>& rows);
bool domain_is_countable_product(const DomainInventoryProduct& product);

DomainStockTransferPlan domain_plan_stock_transfer(double available, const std::string& from_location_id,
                                                   const std::string& from_location_name, const std::string& product_id,
                                                   double quantity, const std::string& to_location_id,
                                                   const std::string& to_location_name, double unit_cost,
                                                   const std::optional<std::string>& note);

// Least on hand first.
std::vector<DomainLowStockProduct> domain_low_stock_products(const std::vector<DomainLowStockProduct>& products);
// None when nothing is low.
std::optional<DomainLowStockAlert> domain_build_low_stock_alert(const std::vector<DomainLowStockProduct>& products);
// False only when the message last shown is the current one.
bool domain_should_notify_low_stock(const std::optional<std::string>& last_notified, const std::string& current);
DomainStockAvailability domain_stock_availability(double on_hand, double reserved);

}  // namespace orvik_bridge::api::domain
