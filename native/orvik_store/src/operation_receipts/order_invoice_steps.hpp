#pragma once
// Pure steps of the operations that change a sales order or its invoice
// (cancel, discount, invoice issue and void), over rows already read.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "orvik_core/sales/invoicing.hpp"

namespace orvik_store::operation_receipts {

// Stock has left for the order: a live "sale" movement whose
// "related_document_id" equals the order's "id".
bool order_picked(std::span<const nlohmann::json> movements, const nlohmann::json& order);

// The first order line whose "id" text is the request's "lineId"; only a text
// "lineId" names a line.
const nlohmann::json* line_by_line_id(std::span<const nlohmann::json> lines, const nlohmann::json& request);

// Sum of each line's repriced total, or its stored "line_total" when it was
// not repriced; not rounded.
double repriced_subtotal(std::span<const nlohmann::json> lines, const std::map<std::string, double>& repriced);

// The invoice planner's view of the live invoices, in row order.
std::vector<orvik_core::sales::ExistingInvoice> invoice_refs(std::span<const nlohmann::json> invoices);

}  // namespace orvik_store::operation_receipts
