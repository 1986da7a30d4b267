#include "orvik_domain/shipments/shipments.hpp"

#include <stdexcept>

#include "orvik_bridge/api/domain/shipments.hpp"
#include "support/json_answer.hpp"

namespace orvik_domain::shipments {

namespace core = orvik_bridge::api::domain;
using support::decodeObject;
using support::encodeList;

namespace {

PlannedShipmentChange shipment_change_from(const std::string& answer) {
    const nlohmann::json plan = decodeObject(answer);
    PlannedShipmentChange change;
    const auto denied = plan.find("denied");
    if (denied != plan.end() && denied->is_string()) {
        change.denied = denied->get<std::string>();
        return change;
    }
    const nlohmann::json& changes = plan.at("changes");
    if (!changes.is_object()) throw std::invalid_argument("The planned shipment changes are not an object.");
    for (const auto& [field, value] : changes.items())
        if (!value.is_object()) throw std::invalid_argument("The planned change of " + field + " is not an object.");
    const nlohmann::json& next = plan.at("next");
    if (!next.is_object()) throw std::invalid_argument("The planned shipment is not an object.");
    change.changes = changes;
    change.next = next;
    return change;
}

nlohmann::json shipment_numbering_section(const nlohmann::json& numbering) {
    if (!numbering.is_object()) return nullptr;
    const auto section = numbering.find("numbering");
    return section == numbering.end() ? nlohmann::json(nullptr) : *section;
}

std::vector<std::string> shipment_permission_list(const std::set<std::string>& permissions) {
    return std::vector<std::string>(permissions.begin(), permissions.end());
}

}  // namespace

nlohmann::json ShipmentRow::toJson() const {
    return {{"description", description},
            {"fulfilled", fulfilled},
            {"productId", productId},
            {"productName", productName},
            {"remaining", remaining},
            {"shipped", shipped},
            {"sku", sku}};
}

nlohmann::json ShipmentTrackingEntry::toJson() const {
    return {{"carrier", carrier},
            {"id", id},
            {"method", method},
            {"number", number},
            {"packageNumber", packageNumber},
            {"quantity", quantity},
            {"remarks", remarks},
            {"shippedAt", shippedAt},
            {"status", status},
            {"trackingNumber", trackingNumber},
            {"trackingUrl", trackingUrl}};
}

nlohmann::json PlannedShipmentChange::toJson() const {
    if (denied) return {{"denied", *denied}};
    return {{"changes", changes}, {"next", next}};
}

std::vector<ShipmentRow> buildShipmentRows(const nlohmann::json& order, const std::vector<nlohmann::json>& products,
                                           const std::vector<nlohmann::json>& shipments,
                                           const std::vector<nlohmann::json>& movements) {
    std::vector<ShipmentRow> out;
    for (const core::DomainShipmentRow& row : core::domain_build_shipment_rows_json(
             order.dump(), encodeList(products), encodeList(shipments), encodeList(movements)))
        out.push_back(
            {row.description, row.fulfilled, row.product_id, row.product_name, row.remaining, row.shipped, row.sku});
    return out;
}

std::string salesOrderShipmentState(const nlohmann::json& order, const std::vector<nlohmann::json>& products,
                                    const std::vector<nlohmann::json>& shipments,
                                    const std::vector<nlohmann::json>& movements) {
    return core::domain_sales_order_shipment_state_json(order.dump(), encodeList(products), encodeList(shipments),
                                                        encodeList(movements));
}

std::vector<ShipmentTrackingEntry> shipmentTrackingEntries(const std::string& orderId,
                                                           const std::vector<nlohmann::json>& shipments) {
    std::vector<ShipmentTrackingEntry> out;
    for (const core::DomainShipmentTrackingEntry& entry :
         core::domain_shipment_tracking_entries_json(orderId, encodeList(shipments)))
        out.push_back({entry.carrier, entry.id, entry.method, entry.number, entry.package_number, entry.quantity,
                       entry.remarks, entry.shipped_at, entry.status, entry.tracking_number, entry.tracking_url});
    return out;
}

std::optional<nlohmann::json> buildShipmentRecord(const std::string& companyId, const nlohmann::json& request,
                                                  const ShipmentLineIdMaker& lineIdMaker, const std::string& now,
                                                  const std::vector<ShipmentRow>& rows, const nlohmann::json& numbering,
                                                  const std::string& shipmentId,
                                                  const std::vector<nlohmann::json>& existingShipments) {
    std::size_t lineCount = 0;
    if (request.is_object() && request.contains("lines")) {
        const nlohmann::json& lines = request["lines"];
        if (!lines.is_array()) throw std::invalid_argument("The shipping request's lines must be a list.");
        lineCount = lines.size();
    }
    std::vector<std::string> lineIds;
    lineIds.reserve(lineCount);
    for (std::size_t index = 0; index < lineCount; ++index) lineIds.push_back(lineIdMaker(index));
    std::vector<core::DomainShipmentRow> coreRows;
    coreRows.reserve(rows.size());
    for (const ShipmentRow& row : rows)
        coreRows.push_back(
            {row.description, row.fulfilled, row.productId, row.productName, row.remaining, row.shipped, row.sku});
    // The caller hands the settings' {"numbering": {...}}; the core takes that section alone.
    const std::optional<std::string> answer = core::domain_build_shipment_record_json(
        companyId, request.dump(), lineIds, now, coreRows, shipment_numbering_section(numbering).dump(), shipmentId,
        encodeList(existingShipments));
    if (!answer) return std::nullopt;
    return decodeObject(*answer);
}

PlannedShipmentChange planShipmentEdit(const nlohmann::json& edits, const std::string& now,
                                       const std::set<std::string>& permissions, const nlohmann::json& shipment) {
    return shipment_change_from(core::domain_plan_shipment_edit_json(
        edits.dump(), now, shipment_permission_list(permissions), shipment.dump()));
}

PlannedShipmentChange planShipmentCancel(const std::string& now, const std::set<std::string>& permissions,
                                         const std::string& reason, const nlohmann::json& shipment) {
    return shipment_change_from(
        core::domain_plan_shipment_cancel_json(now, shipment_permission_list(permissions), reason, shipment.dump()));
}

}  // namespace orvik_domain::shipments
