#pragma once
// Returns and refunds against one sales order: what may still come back per
// product and per line, how a requested return is cut to that, where the
// goods go back into stock and how much money may still be refunded.
// Quantities are base units (a line's quantity times its unit factor); values
// that are not numbers count 0. Only domain_allocate_return can fail.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

struct DomainReturnSalesOrder {
    std::string id;
    DomainJsValue paid;  // the cash paid on the order, less customer credit applied to it

    bool operator==(const DomainReturnSalesOrder&) const = default;
};

struct DomainReturnOrderLine {
    std::string id;
    std::string product_id;
    double quantity = 0;     // ordered, in the line's unit
    double unit_factor = 1;  // base units per line unit; 0 or less counts as 1
    bool stocked = false;    // the product is stock-tracked

    bool operator==(const DomainReturnOrderLine&) const = default;
};

struct DomainReturnStockMovement {
    std::string note;
    std::string product_id;
    DomainJsValue quantity;  // signed, base units
    std::optional<std::string> related_document_id;
    std::string type;  // "sale", "sales_return", "adjustment", ...
    std::optional<std::string> related_document_line_id;

    bool operator==(const DomainReturnStockMovement&) const = default;
};

struct DomainReturnCustomerPayment {
    DomainJsValue amount;  // signed: a refund is negative
    std::optional<std::string> sales_order_id;

    bool operator==(const DomainReturnCustomerPayment&) const = default;
};

struct DomainReturnLineEntry {
    std::string line_id;
    double quantity = 0;

    bool operator==(const DomainReturnLineEntry&) const = default;
};

struct DomainReturnQuantityEntry {
    std::string product_id;
    double quantity = 0;

    bool operator==(const DomainReturnQuantityEntry&) const = default;
};

struct DomainReturnedTotalsEntry {
    std::string product_id;
    double discarded = 0;  // written off on return
    double net = 0;        // returned less discarded, never below 0
    double returned = 0;

    bool operator==(const DomainReturnedTotalsEntry&) const = default;
};

// One line the user asks to return.
struct DomainReturnRequestLine {
    std::string disposition;  // what happens to the goods, passed through
    std::string product_id;
    DomainJsValue quantity;
    std::optional<std::string> line_id;

    bool operator==(const DomainReturnRequestLine&) const = default;
};

// One accepted line of a return.
struct DomainReturnPlanLine {
    std::string disposition;
    std::string product_id;
    double quantity = 0;
    std::optional<std::string> line_id;

    bool operator==(const DomainReturnPlanLine&) const = default;
};

// Per product in order of first appearance on the lines.
std::vector<DomainReturnQuantityEntry> domain_returnable_by_product(
    const DomainReturnSalesOrder& order, const std::string& status, const std::vector<DomainReturnOrderLine>& lines,
    const std::vector<DomainReturnStockMovement>& movements);
// Per line: ordered base less what came back against it, capped at the
// product's returnable quantity.
std::vector<DomainReturnLineEntry> domain_line_room(const DomainReturnSalesOrder& order, const std::string& status,
                                                    const std::vector<DomainReturnOrderLine>& lines,
                                                    const std::vector<DomainReturnStockMovement>& movements);
// Per line, sharing each product's returnable quantity out in line order.
std::vector<DomainReturnLineEntry> domain_returnable_by_line(const DomainReturnSalesOrder& order,
                                                             const std::string& status,
                                                             const std::vector<DomainReturnOrderLine>& lines,
                                                             const std::vector<DomainReturnStockMovement>& movements);
// Every line with what already came back against it, 0 included.
std::vector<DomainReturnLineEntry> domain_returned_base_by_line(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnOrderLine>& lines,
    const std::vector<DomainReturnStockMovement>& movements);
std::vector<DomainReturnedTotalsEntry> domain_returned_totals_by_product(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnStockMovement>& movements);
// Returned less reversed, per product where that is above 0.
std::vector<DomainReturnQuantityEntry> domain_reversible_returns_by_product(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnStockMovement>& movements);
// The note begins "Reversed return of".
bool domain_is_return_reversal(const DomainReturnStockMovement& movement);

// Cuts each request to the room left for its product and, when line_room is
// not empty and the request names a line, for its line.
std::vector<DomainReturnPlanLine> domain_plan_return(const std::vector<DomainReturnRequestLine>& requests,
                                                     const std::map<std::string, double>& product_room,
                                                     const std::map<std::string, double>& line_room);

// The order's paid less its refunds, never below 0.
double domain_max_refundable_amount(const std::vector<DomainReturnCustomerPayment>& payments,
                                    const DomainReturnSalesOrder& order);
// The sum of the order's refunds (its negative payments) as a positive amount.
double domain_refunded_amount_for_order(const DomainReturnSalesOrder& order,
                                        const std::vector<DomainReturnCustomerPayment>& payments);

// movements_json: [{"id", "productId", "type", "qty", "locationId", "location",
// "relatedDocumentId", "createdAt", "deletedAt"}], any key may be missing.
// The portions: [{"locationId", "location", "quantity"}], keys in that order.
std::string domain_allocate_return(const std::string& movements_json, const std::string& order_id,
                                   const std::string& product_id, double quantity);

}  // namespace orvik_bridge::api::domain
