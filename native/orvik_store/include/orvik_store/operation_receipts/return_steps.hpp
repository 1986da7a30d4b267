#pragma once
// Pure steps of the sale return and sale void operations over rows already
// read from the store (texts missing or not text read empty; a row is live
// when its "deleted_at" is null).

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/text/ordered_map.hpp"

namespace orvik_store::operation_receipts {

// What may still come back on one order line.
struct LineReturnable {
    std::string product_id;
    double quantity = 0;  // base units

    bool operator==(const LineReturnable&) const = default;
};

using LineProducts = orvik_core::text::InsertionOrderedMap<std::string>;
using ReturnableByLine = orvik_core::text::InsertionOrderedMap<LineReturnable>;

// One return movement per live stock movement row, in row order.
std::vector<orvik_core::sales::ReturnStockMovement> order_return_movement(std::span<const nlohmann::json> rows);

// A full void: every line's returnable quantity to stock, then what each
// product has left beyond its lines.
std::vector<orvik_core::sales::ReturnRequestLine> void_return_lines(
    const ReturnableByLine& by_line, const orvik_core::sales::ReturnQuantities& by_product);

// The magnitudes of the refunds among the payment rows that point at the
// payment ("original_payment_id" equal to its "id"); only a negative JSON
// number counts as a refund.
double refunded_amount(std::span<const nlohmann::json> payments, const nlohmann::json& payment);

// One payload line of a return; its "lineId" stays only when the order
// records that line for the same product.
orvik_core::sales::ReturnRequestLine return_request_line(const nlohmann::json& line, const LineProducts& line_products);

// Some line's disposition is neither "restock" nor "discard" (exact case).
bool unknown_disposition(std::span<const orvik_core::sales::ReturnRequestLine> lines);

}  // namespace orvik_store::operation_receipts
