#include <nlohmann/json.hpp>

#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kStockTransferCommand = "stock.transfer.dispatch";
constexpr const char* kStockTransferProductGone = "This product is no longer available.";
constexpr const char* kStockTransferEnds = "Select an active source and destination.";

// On hand of the product at the source over the live movements; a "qty"
// that is not a JSON number counts nothing.
double stock_transfer_on_hand(store::Store& store, const std::string& product_id, const std::string& location_id) {
    double sum = -0.0;
    for (const json& row : store.entity(kMovementsTable).all()) {
        if (!is_live(row) || text_of(row, "product_id") != product_id || text_of(row, "location_id") != location_id)
            continue;
        const auto qty = row.find("qty");
        if (qty != row.end() && qty->is_number()) sum += qty->get<double>();
    }
    return sum;
}

}  // namespace

json execute_stock_transfer(store::Store& store, std::string_view actor_id, std::string_view device_id,
                            std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return *stored;
    require_stock_permission(store, kStockTransferCommand, actor_id);

    const std::string product_id = text_of(payload, "productId");
    const auto product = live_row(store.entity("products").by_id(product_id));
    if (!product) throw cloud_commands::fail(kStockTransferProductGone);
    const auto source = active_location(store, text_of(payload, "fromLocationId"));
    if (!source) throw cloud_commands::fail(kStockTransferEnds);
    const auto destination = active_location(store, text_of(payload, "toLocationId"));
    if (!destination) throw cloud_commands::fail(kStockTransferEnds);
    const std::string source_id = text_of(*source, "id");
    const std::string destination_id = text_of(*destination, "id");
    authority::require_transfer(store, source_id, destination_id);

    const double on_hand = stock_transfer_on_hand(store, product_id, source_id);
    std::optional<std::string> note;
    if (payload.is_object() && payload.contains("note") && payload["note"].is_string())
        note = orvik_core::text::trim_white_space(payload["note"].get<std::string>());
    const auto plan = orvik_core::stock::plan_stock_transfer(
        source_id, text_of(*source, "name"), product_id, destination_id, text_of(*destination, "name"), on_hand,
        payload_number(payload, "quantity").value_or(0.0), payload_number(*product, "unit_cost").value_or(0.0), note);
    if (plan.error) throw cloud_commands::fail(*plan.error);

    const StockMoment moment = stock_moment(store, actor_id);
    const std::string document_id = "cloud-trn-" + std::string(request_id);
    json entries = json::array();
    int n = 0;
    for (const auto& planned : plan.movements) {
        const json& place = planned.location_id == source_id ? *source : *destination;
        json row = {{"id", "cloud-transfer-" + std::string(request_id) + "-" + std::to_string(++n)},
                    {"product_id", planned.product_id},
                    {"product", copied(*product, "name")},
                    {"type", planned.type},
                    {"qty", planned.qty},
                    {"location_id", planned.location_id},
                    {"location", copied(place, "name")},
                    {"related_document_id", document_id},
                    {"related_document_type", "stock_transfer"},
                    {"unit_cost", planned.unit_cost},
                    {"note", planned.note}};
        // Both legs take their numbers from the source's series.
        entries.push_back(write_movement(store, moment, actor_id, std::move(row), source_id));
    }
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kStockTransferCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
