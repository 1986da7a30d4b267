#pragma once
// Picking stock for sales orders: ordered, picked and returned quantities,
// fulfilment rows and plans, back orders and what a goods receipt frees up.

#include <compare>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::sales {

// Key-to-quantity map that keeps the order in which keys were first inserted.
class QuantityMap {
  public:
    const std::vector<std::pair<std::string, double>>& entries() const { return entries_; }
    std::optional<double> get(std::string_view key) const;
    double value_or_zero(std::string_view key) const { return get(key).value_or(0.0); }
    // The entry, created at the end with 0 when missing.
    double& at(std::string_view key);
    void set(std::string_view key, double value) { at(key) = value; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool operator==(const QuantityMap&) const = default;

  private:
    std::vector<std::pair<std::string, double>> entries_;
};

// Shelf key: product id, U+001F, location id. The shelf table maps it to stock.
using ShelfTable = QuantityMap;
std::string shelf_key(std::string_view product_id, std::string_view location_id);

struct FulfillmentLocation {
    std::string id;
    std::string name;
};

struct FulfillmentProduct {
    std::string id;
    std::string name;
    std::string sku;
    std::string type;
    std::optional<std::string> location_id;
};

// Quantities arrive as JSON numbers or texts; read them with quantity_of.
struct FulfillmentOrderLine {
    std::string id;
    std::string product_id;
    double quantity = 0;
    std::optional<std::string> sku;
    std::optional<std::string> source_location_id;
};

struct FulfillmentSalesOrder {
    std::string id;
    std::vector<FulfillmentOrderLine> lines;
    std::string status;
};

struct FulfillmentStockMovement {
    std::string location_id;
    std::string product_id;
    double qty = 0;
    std::string type;
    std::optional<std::string> related_document_id;
    std::string note;
};

struct FulfillmentRow {
    double available = 0;
    double fulfilled = 0;
    std::string location_id;
    std::string location_name;
    double ordered = 0;
    std::string product_id;
    std::string product_name;
    double remaining = 0;
    std::string sku;
};

struct FulfillmentRequest {
    double quantity = 0;
    std::optional<double> available;
    std::optional<std::string> location_id;
    std::optional<std::string> location_name;
    std::optional<std::string> sublocation_id;
};

struct FulfillmentPlanLine {
    std::string location_id;
    std::string location_name;
    std::string product_id;
    double quantity = 0;
    std::optional<std::string> sublocation_id;
};

// js_to_number with fallback 0: always finite.
double quantity_of(const nlohmann::json& value);

void shelf_take(ShelfTable& table, std::string_view product_id, const std::optional<std::string>& location_id,
                double quantity);
double product_on_hand(std::string_view product_id, const ShelfTable& table);
QuantityMap ordered_quantity_by_product(const FulfillmentSalesOrder& order,
                                        const std::vector<FulfillmentProduct>& products);
QuantityMap fulfilled_quantity_by_product(std::string_view order_id,
                                          const std::vector<FulfillmentStockMovement>& movements);
QuantityMap returned_net_by_product(std::string_view order_id, const std::vector<FulfillmentStockMovement>& movements);
std::string sales_order_fulfillment_state(const FulfillmentSalesOrder& order,
                                          const std::vector<FulfillmentProduct>& products,
                                          const std::vector<FulfillmentStockMovement>& movements);
std::vector<FulfillmentRow> build_fulfillment_rows(const std::vector<FulfillmentLocation>& locations,
                                                   const FulfillmentSalesOrder& order,
                                                   const std::vector<FulfillmentProduct>& products,
                                                   const std::optional<std::string>& default_location_id,
                                                   const std::vector<FulfillmentStockMovement>& movements);
// What one row can give: remaining when negative stock is allowed, else the
// smaller of available and remaining (remaining when either is not a number),
// never below 0.
double max_fulfillable_quantity(bool allow_negative_stock, double available, double remaining);
// Requests by product id, in the caller's order.
using FulfillmentRequests = std::vector<std::pair<std::string, FulfillmentRequest>>;
std::vector<FulfillmentPlanLine> plan_fulfillment(bool allow_negative_stock, const FulfillmentRequests& requests,
                                                  const std::vector<FulfillmentRow>& rows);

nlohmann::json fulfillment_row_json(const FulfillmentRow& row);
nlohmann::json plan_line_json(const FulfillmentPlanLine& line);

// Back orders.
struct BackorderOrder {
    std::string id;
    std::string status;
    std::string date;
    std::string number;
    std::string terms;
};

struct BackorderLine {
    std::string product_id;
    double quantity = 0;
    std::optional<std::string> location_id;
};

struct BackorderRow {
    std::string product_id;
    double ordered = 0;
    double picked = 0;
    double open = 0;
    double available_at_source = 0;
    std::optional<std::string> location_id;
    bool backordered = false;
};

struct BackorderReceipt {
    std::string product_id;
    std::optional<std::string> location_id;
    double quantity = 0;
};

struct BackorderCandidate {
    BackorderOrder order;
    std::vector<BackorderLine> lines;
    std::vector<FulfillmentStockMovement> movements;
};

struct FulfilmentSuggestion {
    std::string order_id;
    std::string product_id;
    double qty_now_fulfillable = 0;
    bool fully_ready = false;
};

bool backorder_eligible(const BackorderOrder& order);
std::vector<BackorderRow> backorder_rows(const BackorderOrder& order, const std::vector<BackorderLine>& lines,
                                         const std::vector<FulfillmentStockMovement>& movements,
                                         const ShelfTable& shelves);
std::string order_backorder_state(const BackorderOrder& order, const std::vector<BackorderLine>& lines,
                                  const std::vector<FulfillmentStockMovement>& movements, const ShelfTable& shelves);
ShelfTable on_hand_before_receipt(const std::vector<BackorderReceipt>& receipts, const ShelfTable& shelves);
std::vector<FulfilmentSuggestion> suggest_fulfilment_after_receipt(const std::vector<BackorderReceipt>& receipts,
                                                                   const std::vector<BackorderCandidate>& candidates,
                                                                   const ShelfTable& shelves);
std::strong_ordering natural_cmp(std::string_view a, std::string_view b);

nlohmann::ordered_json backorder_row_json(const BackorderRow& row);
nlohmann::ordered_json suggestion_json(const FulfilmentSuggestion& suggestion);

}  // namespace orvik_core::sales
