#pragma once
// Filling sales orders from stock: ordered and picked quantities, fulfilment
// rows and plans, back orders, what a goods receipt frees for waiting orders,
// reservations and the receiving state of a purchase order.
//
// None of these operations fails: quantities that do not read count 0, and
// lines whose product is missing from the product list are skipped.
//
// The shelf (on-hand picture) is a list of DomainOnHandTotal keyed by product
// id, U+001F, location id; a repeated key keeps its first place and its last
// quantity. A movement counts as fulfilment of an order when it references
// the order, its kind is "sale" and its note does not begin with
// "Reversed return of".

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/returns.hpp"
#include "orvik_bridge/api/domain/stock.hpp"

namespace orvik_bridge::api::domain {

struct DomainBackorderOrder {
    std::string id;
    std::string status;  // only "open" orders can be backordered
    std::string date;    // "YYYY-MM-DD"
    std::string number;  // "POS-..." marks a till receipt
    std::string notes;   // "POS receipt" or "POS credit..." mark till sales

    bool operator==(const DomainBackorderOrder&) const = default;
};

struct DomainBackorderLine {
    std::string product_id;
    DomainJsValue quantity;                  // ordered, in base units
    std::optional<std::string> location_id;  // the line's source location

    bool operator==(const DomainBackorderLine&) const = default;
};

struct DomainBackorderRow {
    std::string product_id;
    double ordered = 0;              // sum of the positive line quantities
    double picked = 0;               // fulfilled so far
    double open = 0;                 // ordered - picked, at least 0
    double available_at_source = 0;  // on hand at the line's location, else over all locations
    std::optional<std::string> location_id;
    bool backordered = false;

    bool operator==(const DomainBackorderRow&) const = default;
};

struct DomainFulfillmentStockMovement {
    std::string location_id;
    std::string product_id;
    DomainJsValue quantity;                   // signed
    std::string kind;                         // "sale", "sales_return", "purchase_unstock", ...
    std::optional<std::string> reference_id;  // the document it belongs to
    std::string note;

    bool operator==(const DomainFulfillmentStockMovement&) const = default;
};

struct DomainFulfillmentOrderLine {
    std::string id;
    std::string product_id;
    DomainJsValue quantity;                  // in base units
    std::optional<std::string> sku;          // the line's own SKU
    std::optional<std::string> location_id;  // the line's source location

    bool operator==(const DomainFulfillmentOrderLine&) const = default;
};

struct DomainFulfillmentSalesOrder {
    std::string id;
    std::vector<DomainFulfillmentOrderLine> lines;
    std::string status;

    bool operator==(const DomainFulfillmentSalesOrder&) const = default;
};

// Products of type "service" or "non_stocked" are never ordered stock.
struct DomainFulfillmentProduct {
    std::string id;
    std::string name;
    std::string sku;
    std::string product_type;

    bool operator==(const DomainFulfillmentProduct&) const = default;
};

struct DomainFulfillmentLocation {
    std::string id;
    std::string name;

    bool operator==(const DomainFulfillmentLocation&) const = default;
};

struct DomainFulfillmentRow {
    double available = 0;  // signed sum of the product's movements at the row's location
    double fulfilled = 0;
    std::string location_id;
    std::string location_name;
    double ordered = 0;
    std::string product_id;
    std::string product_name;
    double remaining = 0;  // ordered - fulfilled, at least 0
    std::string sku;       // the first line's SKU, else the product's

    bool operator==(const DomainFulfillmentRow&) const = default;
};

// What the user asked to fulfil of one product.
struct DomainFulfillmentRequestEntry {
    std::string product_id;
    double quantity = 0;
    std::optional<double> available;         // recorded at the chosen location or bin
    std::optional<std::string> location_id;  // chosen instead of the row's
    std::optional<std::string> location_name;
    std::optional<std::string> sublocation_id;  // the bin chosen

    bool operator==(const DomainFulfillmentRequestEntry&) const = default;
};

struct DomainFulfillmentPlanLine {
    std::string location_id;
    std::string location_name;
    std::string product_id;
    double quantity = 0;  // above 0
    std::optional<std::string> sublocation_id;

    bool operator==(const DomainFulfillmentPlanLine&) const = default;
};

// One received line of a goods receipt.
struct DomainBackorderReceipt {
    std::string product_id;
    std::optional<std::string> location_id;
    double quantity = 0;

    bool operator==(const DomainBackorderReceipt&) const = default;
};

// An order that may be waiting for a receipt.
struct DomainBackorderCandidate {
    DomainBackorderOrder order;
    std::vector<DomainBackorderLine> lines;
    std::vector<DomainFulfillmentStockMovement> movements;

    bool operator==(const DomainBackorderCandidate&) const = default;
};

struct DomainFulfilmentSuggestion {
    std::string order_id;
    std::string product_id;
    double qty_now_fulfillable = 0;  // above 0
    // Shelf and receipt together cover every short product of the order; the
    // same on all suggestions of one order.
    bool fully_ready = false;

    bool operator==(const DomainFulfilmentSuggestion&) const = default;
};

struct DomainAvailabilityOrder {
    std::string id;
    std::string status;
    std::string number;
    std::string notes;

    bool operator==(const DomainAvailabilityOrder&) const = default;
};

struct DomainAvailabilityLine {
    std::string order_id;
    std::string product_id;
    DomainJsValue quantity;

    bool operator==(const DomainAvailabilityLine&) const = default;
};

// Stock held for an open order.
struct DomainReservedOrderProduct {
    std::string order_id;
    std::string product_id;
    double quantity = 0;

    bool operator==(const DomainReservedOrderProduct&) const = default;
};

struct DomainPurchaseOrderLineProgress {
    std::string product_id;
    double ordered = 0;
    double received = 0;

    bool operator==(const DomainPurchaseOrderLineProgress&) const = default;
};

struct DomainPurchaseOrderMovement {
    std::optional<std::string> reference_id;
    std::string kind;

    bool operator==(const DomainPurchaseOrderMovement&) const = default;
};

std::vector<DomainBackorderRow> domain_backorder_rows(const DomainBackorderOrder& order,
                                                      const std::vector<DomainBackorderLine>& lines,
                                                      const std::vector<DomainFulfillmentStockMovement>& movements,
                                                      const std::vector<DomainOnHandTotal>& on_hand);
// "none", "ready" or "backordered".
std::string domain_order_backorder_state(const DomainBackorderOrder& order,
                                         const std::vector<DomainBackorderLine>& lines,
                                         const std::vector<DomainFulfillmentStockMovement>& movements,
                                         const std::vector<DomainOnHandTotal>& on_hand);
std::vector<DomainFulfillmentRow> domain_build_fulfillment_rows(
    const std::vector<DomainFulfillmentLocation>& locations, const DomainFulfillmentSalesOrder& order,
    const std::vector<DomainFulfillmentProduct>& products, const std::optional<std::string>& preferred_location_id,
    const std::vector<DomainFulfillmentStockMovement>& movements);
// A later request for the same product replaces an earlier one.
std::vector<DomainFulfillmentPlanLine> domain_plan_fulfillment(
    bool allow_negative_stock, const std::vector<DomainFulfillmentRequestEntry>& requests,
    const std::vector<DomainFulfillmentRow>& rows);
// The cap that planning applies per row.
double domain_max_fulfillable_quantity(bool allow_negative_stock, double available, double remaining);
// "fulfilled", "partial" or "unfulfilled".
std::string domain_sales_order_fulfillment_state(const DomainFulfillmentSalesOrder& order,
                                                 const std::vector<DomainFulfillmentProduct>& products,
                                                 const std::vector<DomainFulfillmentStockMovement>& movements);
std::vector<DomainReturnQuantityEntry> domain_ordered_quantity_by_product(
    const DomainFulfillmentSalesOrder& order, const std::vector<DomainFulfillmentProduct>& products);
std::vector<DomainReturnQuantityEntry> domain_fulfilled_quantity_by_product(
    const DomainFulfillmentSalesOrder& order, const std::vector<DomainFulfillmentStockMovement>& movements);
std::vector<DomainReservedOrderProduct> domain_reserved_quantity_by_product(
    const std::string& product_id, const std::vector<DomainAvailabilityOrder>& orders,
    const std::vector<DomainAvailabilityLine>& lines, const std::vector<DomainFulfillmentStockMovement>& movements);
std::vector<DomainFulfilmentSuggestion> domain_suggest_fulfilment_after_receipt(
    const std::vector<DomainBackorderReceipt>& receipts, const std::vector<DomainBackorderCandidate>& candidates,
    const std::vector<DomainOnHandTotal>& on_hand);
// "returned", "received", "partial" or "unreceived".
std::string domain_purchase_order_fulfillment_status(const std::string& purchase_order_id,
                                                     const std::vector<DomainPurchaseOrderLineProgress>& lines,
                                                     const std::vector<DomainPurchaseOrderMovement>& movements);

}  // namespace orvik_bridge::api::domain
