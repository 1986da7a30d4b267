#pragma once
// Customer returns against a sales order: what may still come back per
// product and per line, what may still be refunded, and how a requested
// return is cut to that. All quantities are base units.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::sales {

using ReturnQuantities = text::InsertionOrderedMap<double>;

struct ReturnSalesOrder {
    std::string id;
    nlohmann::json paid;  // money received that may be refunded
};

struct ReturnCustomerPayment {
    std::optional<std::string> sales_order_id;
    nlohmann::json amount;  // negative for a refund
};

struct ReturnStockMovement {
    std::string note;
    std::string product_id;
    std::string type;
    std::optional<std::string> related_document_id;
    std::optional<std::string> related_document_line_id;
    nlohmann::json quantity;
};

struct ReturnOrderLine {
    std::string id;
    std::string product_id;
    double quantity = 0;     // in the line's unit
    double unit_factor = 1;  // base units per line unit; not above 0 counts as 1
    bool stocked = false;
};

struct ReturnRequestLine {
    std::string disposition;  // "restock" or "discard", carried through
    std::string product_id;
    std::optional<std::string> line_id;
    nlohmann::json quantity;
};

struct ReturnPlanLine {
    std::string disposition;
    std::string product_id;
    std::optional<std::string> line_id;
    double quantity = 0;

    bool operator==(const ReturnPlanLine&) const = default;
};

struct ReturnedTotals {
    double discarded = 0;
    double restocked = 0;
    double returned = 0;
};

bool is_return_reversal(const ReturnStockMovement& movement);
bool is_discard_write_off(const ReturnStockMovement& movement);

// Money already refunded on the order (-0 when none).
double refunded_amount_for_order(const ReturnSalesOrder& order, std::span<const ReturnCustomerPayment> payments);
double max_refundable_amount(std::span<const ReturnCustomerPayment> payments, const ReturnSalesOrder& order);

text::InsertionOrderedMap<ReturnedTotals> returned_totals_by_product(const ReturnSalesOrder& order,
                                                                     std::span<const ReturnStockMovement> movements);
ReturnQuantities reversible_returns_by_product(const ReturnSalesOrder& order,
                                               std::span<const ReturnStockMovement> movements);
ReturnQuantities returned_base_by_line(const ReturnSalesOrder& order, std::span<const ReturnOrderLine> lines,
                                       std::span<const ReturnStockMovement> movements);
ReturnQuantities returnable_by_product(const ReturnSalesOrder& order, std::string_view order_status,
                                       std::span<const ReturnOrderLine> lines,
                                       std::span<const ReturnStockMovement> movements);
ReturnQuantities line_room(const ReturnSalesOrder& order, std::string_view order_status,
                           std::span<const ReturnOrderLine> lines, std::span<const ReturnStockMovement> movements);
ReturnQuantities returnable_by_line(const ReturnSalesOrder& order, std::string_view order_status,
                                    std::span<const ReturnOrderLine> lines,
                                    std::span<const ReturnStockMovement> movements);

// Requests cut to the caps in order; line caps, when given, limit requests
// that name a line.
std::vector<ReturnPlanLine> plan_return_by_line(std::span<const ReturnRequestLine> requests,
                                                const ReturnQuantities& product_caps,
                                                const ReturnQuantities* line_caps);
std::vector<ReturnPlanLine> plan_return(std::span<const ReturnRequestLine> requests,
                                        const ReturnQuantities& product_caps);

}  // namespace orvik_core::sales
