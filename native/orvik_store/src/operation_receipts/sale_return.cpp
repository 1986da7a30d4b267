// "sale.return": goods of a sale come back into stock. Only goods move; no
// payment, refund or credit is written and the order row stays as it is.

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

// What the sender saw as returned must still be what the ledger says.
void sale_return_check_expected(const json& payload, const ReturnFacts& facts) {
    const auto expected = payload.find("expectedReturned");
    if (expected == payload.end() || !expected->is_object()) return;
    for (const auto& [product_id, seen] : expected->items()) {
        const auto* totals = facts.returned_totals.find(product_id);
        const double returned = totals ? totals->returned : 0.0;
        if (!seen.is_number() || std::fabs(seen.get<double>() - returned) > 1e-9)
            throw cloud_commands::fail("Goods on this order came back elsewhere meanwhile. Review it again.");
    }
}

}  // namespace

json execute_sale_return(store::Store& store, std::string_view actor_id, std::string_view device_id,
                         std::string_view request_id, const json& payload, const json& context) {
    if (auto done = replay(store, request_id)) return std::move(*done);
    if (!stock::allowed(store, actor_id, "sales.write"))
        throw cloud_commands::fail("Sales permission is required to take a return.");
    const auto order = live_row(store.entity("sales_orders").by_id(text_of(payload, "salesOrderId")));
    if (!order) throw cloud_commands::fail("This sales order is no longer available.");

    const ReturnFacts facts = order_returns(store, *order);
    sale_return_check_expected(payload, facts);

    std::vector<sales::ReturnRequestLine> requests;
    if (const auto lines = payload.find("lines"); lines != payload.end() && lines->is_array())
        for (const auto& line : *lines) requests.push_back(return_request_line(line, facts.line_products));
    if (unknown_disposition(requests))
        throw cloud_commands::fail("Choose whether each returned line is restocked or discarded.");
    const auto plan = sales::plan_return_by_line(requests, facts.returnable_by_product, &facts.line_room);
    if (plan.empty()) throw cloud_commands::fail("None of those lines can come back.");

    const std::string now = operation_time();
    const json writes =
        write_sale_returns(store, actor_id, *order, plan, "cloud-return-" + std::string(request_id), now);
    return sales_receipt(store, "sale.return",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
