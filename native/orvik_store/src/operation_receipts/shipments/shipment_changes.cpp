#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "operation_receipts/shipments/shipment_change_steps.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_rows.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts::shipments {

using nlohmann::json;

namespace {

constexpr const char* kShipEditCommand = "order.ship.edit";
constexpr const char* kShipCancelCommand = "order.ship.cancel";
constexpr const char* kShipmentGone = "This shipment is no longer available.";
constexpr const char* kShipmentChanged = "This shipment changed. Review it again before you change it.";
constexpr const char* kNothingChanged = "Nothing changed.";
constexpr const char* kReasonRequired = "Give a reason for withdrawing the shipment.";
constexpr const char* kShipmentWithdrawn = "That shipment was withdrawn; its history cannot be rewritten.";
constexpr const char* kShipmentPermission = "Shipment permission is required to manage shipments.";

// The planners check the permission again; the commands have already asked
// the store, so they hand over the one key that passed.
const std::vector<std::string>& shipment_change_permissions() {
    static const std::vector<std::string> permissions{"sales.shipManage"};
    return permissions;
}

OperationCall shipment_change_call(std::string_view actor_id, std::string_view device_id, std::string_view request_id,
                                   const json& context) {
    return {std::string(actor_id), std::string(device_id), std::string(request_id), &context};
}

}  // namespace

json current(store::Store& store, const json& payload) {
    const auto row =
        live_owned_row(store.entity(kShipmentsTable).by_id(text_of(payload, "shipmentId")), store.company_id());
    if (!row) throw cloud_commands::fail(kShipmentGone);
    // 2.0, "2" and a missing version are no version; only no version matches it.
    if (integer_of(payload, "expectedVersion") != integer_of(*row, "version"))
        throw cloud_commands::fail(kShipmentChanged);
    return *row;
}

json apply(store::Store& store, std::string_view command, const OperationCall& call, const json& before,
           const std::variant<orvik_core::sales::PlannedShipmentChange, std::string>& planned, const std::string& now) {
    if (const auto* code = std::get_if<std::string>(&planned)) {
        if (*code == "cancelled") throw cloud_commands::fail(kShipmentWithdrawn);
        if (*code == "unchanged") throw cloud_commands::fail(kNothingChanged);
        throw cloud_commands::fail(kShipmentPermission);
    }
    const auto& change = std::get<orvik_core::sales::PlannedShipmentChange>(planned);
    const json row = save(store, stored(change.next));
    return sales_receipt(store, command, call, json::array({write_entry(kShipmentsTable, before, row)}), now);
}

json execute_order_ship_edit(store::Store& store, std::string_view actor_id, std::string_view device_id,
                             std::string_view request_id, const json& payload, const json& context) {
    if (auto earlier = replay(store, request_id)) return std::move(*earlier);
    require_stock_permission(store, kShipEditCommand, actor_id);
    const json before = current(store, payload);
    const std::string now = operation_time();
    const auto edit = payload.is_object() ? payload.find("edit") : payload.end();
    if (!payload.is_object() || edit == payload.end() || !edit->is_object())
        throw cloud_commands::fail(kNothingChanged);
    const auto planned =
        orvik_core::sales::plan_shipment_edit(*edit, now, shipment_change_permissions(), camel(before));
    return apply(store, kShipEditCommand, shipment_change_call(actor_id, device_id, request_id, context), before,
                 planned, now);
}

json execute_order_ship_cancel(store::Store& store, std::string_view actor_id, std::string_view device_id,
                               std::string_view request_id, const json& payload, const json& context) {
    if (auto earlier = replay(store, request_id)) return std::move(*earlier);
    require_stock_permission(store, kShipCancelCommand, actor_id);
    const json before = current(store, payload);
    const std::string now = operation_time();
    const std::string reason = text_of(payload, "reason");
    if (orvik_core::text::trim_white_space(reason).empty()) throw cloud_commands::fail(kReasonRequired);
    const auto planned =
        orvik_core::sales::plan_shipment_cancel(now, shipment_change_permissions(), reason, camel(before));
    return apply(store, kShipCancelCommand, shipment_change_call(actor_id, device_id, request_id, context), before,
                 planned, now);
}

}  // namespace orvik_store::operation_receipts::shipments
