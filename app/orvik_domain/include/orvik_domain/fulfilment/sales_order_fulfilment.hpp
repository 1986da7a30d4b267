#pragma once
// Picking sales orders from stock: the fulfil screen's rows, an order's
// fulfilment state, the pick plan, backorders and what a goods receipt frees
// for waiting orders. The rules are the core's; these fronts convert.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/availability/stock_availability.hpp"
#include "orvik_domain/inventory/quantity_map.hpp"
#include "orvik_domain/inventory_planning/backorder_receipt.hpp"

namespace orvik_domain::fulfilment {

using availability::FulfillmentStockMovement;
using inventory::QuantityMap;
using inventory_planning::BackorderReceipt;

struct FulfillmentOrderLine {
    std::string id;
    std::string productId;
    double quantity = 0;  // base units: line quantity times its unit factor
    std::optional<std::string> sku;
    std::optional<std::string> sourceLocationId;  // an empty one is passed as absent

    bool operator==(const FulfillmentOrderLine&) const = default;
};

struct FulfillmentSalesOrder {
    std::string id;
    std::vector<FulfillmentOrderLine> lines;
    std::string status;

    bool operator==(const FulfillmentSalesOrder&) const = default;
};

struct FulfillmentProduct {
    std::string id;
    std::string name;
    std::string sku;
    std::string type;  // as stored: "service" and "non_stocked" are never picked

    bool operator==(const FulfillmentProduct&) const = default;
};

struct FulfillmentLocation {
    std::string id;
    std::string name;

    bool operator==(const FulfillmentLocation&) const = default;
};

struct FulfillmentSettings {
    std::optional<std::string> defaultLocationId;

    bool operator==(const FulfillmentSettings&) const = default;
};

// What the user asked to pick of one product.
struct FulfillmentRequest {
    double quantity = 0;
    std::optional<double> available;  // recorded at the chosen location or bin
    std::optional<std::string> locationId;
    std::optional<std::string> locationName;
    std::optional<std::string> sublocationId;  // the chosen bin

    bool operator==(const FulfillmentRequest&) const = default;
};

struct FulfillmentRow {
    double available = 0;  // on hand at the row's location
    double fulfilled = 0;  // picked so far
    std::string locationId;
    std::string locationName;
    double ordered = 0;
    std::string productId;
    std::string productName;
    double remaining = 0;  // ordered - fulfilled, at least 0
    std::string sku;

    nlohmann::json toJson() const;
    bool operator==(const FulfillmentRow&) const = default;
};

struct FulfillmentPlanLine {
    std::string locationId;
    std::string locationName;
    std::string productId;
    double quantity = 0;
    std::optional<std::string> sublocationId;

    nlohmann::json toJson() const;
    bool operator==(const FulfillmentPlanLine&) const = default;
};

struct BackorderOrder {
    std::string id;
    std::string status;
    std::string date;
    std::string number;
    std::string terms;

    bool operator==(const BackorderOrder&) const = default;
};

struct BackorderLine {
    std::string productId;
    double quantity = 0;  // base units

    bool operator==(const BackorderLine&) const = default;
};

struct BackorderCandidate {
    BackorderOrder order;
    std::vector<BackorderLine> lines;
    std::vector<FulfillmentStockMovement> movements;

    bool operator==(const BackorderCandidate&) const = default;
};

struct BackorderRow {
    std::string productId;
    double ordered = 0;
    double picked = 0;
    double open = 0;               // ordered - picked, at least 0
    double availableAtSource = 0;  // on hand at the line's location, else over all locations
    std::optional<std::string> locationId;
    bool backordered = false;

    nlohmann::json toJson() const;
    bool operator==(const BackorderRow&) const = default;
};

struct FulfilmentSuggestion {
    std::string orderId;
    std::string productId;
    double qtyNowFulfillable = 0;
    bool fullyReady = false;  // the whole order can now be picked

    nlohmann::json toJson() const;
    bool operator==(const FulfilmentSuggestion&) const = default;
};

std::vector<FulfillmentRow> buildFulfillmentRows(const std::vector<FulfillmentLocation>& locations,
                                                 const FulfillmentSalesOrder& order,
                                                 const std::vector<FulfillmentProduct>& products,
                                                 const FulfillmentSettings& settings,
                                                 const std::vector<FulfillmentStockMovement>& movements);
// "unfulfilled", "partial" or "fulfilled".
std::string salesOrderFulfillmentState(const FulfillmentSalesOrder& order,
                                       const std::vector<FulfillmentProduct>& products,
                                       const std::vector<FulfillmentStockMovement>& movements);
// requests: product id to what to pick of it.
std::vector<FulfillmentPlanLine> planFulfillment(bool allowNegativeStock,
                                                 const std::map<std::string, FulfillmentRequest>& requests,
                                                 const std::vector<FulfillmentRow>& rows);
// onHand: on-hand key (product, U+001F, location) to quantity.
std::vector<BackorderRow> backorderRows(const std::vector<BackorderLine>& lines, const QuantityMap& onHand,
                                        const BackorderOrder& order,
                                        const std::vector<FulfillmentStockMovement>& movements);
// "none", "ready" or "backordered".
std::string orderBackorderState(const std::vector<BackorderLine>& lines, const QuantityMap& onHand,
                                const BackorderOrder& order, const std::vector<FulfillmentStockMovement>& movements);
std::vector<FulfilmentSuggestion> suggestFulfilmentAfterReceipt(const QuantityMap& onHand,
                                                                const std::vector<BackorderCandidate>& candidates,
                                                                const std::vector<BackorderReceipt>& receipts);

}  // namespace orvik_domain::fulfilment
