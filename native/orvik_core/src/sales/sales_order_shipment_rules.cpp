#include "orvik_core/sales/sales_order_shipment_rules.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/sales/sales_order_fulfillment.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/js_string.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::sales {

using orvik_common::json::Fields;

namespace {

constexpr std::string_view kManagePermission = "sales.shipManage";

double number_at(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    return it == object.end() ? 0.0 : text::js_to_number(*it, 0);
}

FulfillmentStockMovement movement_of(const nlohmann::json& row) {
    FulfillmentStockMovement m;
    m.product_id = Fields(row).text("productId");
    m.qty = number_at(row, "qty");
    m.type = Fields(row).text("type");
    m.related_document_id = row.is_object() ? Fields(row).optional_text("relatedDocumentId") : std::nullopt;
    m.note = Fields(row).text("note");
    return m;
}

std::optional<std::string> refusal(std::span<const std::string> permissions, const nlohmann::json& shipment) {
    if (std::find(permissions.begin(), permissions.end(), kManagePermission) == permissions.end()) return "forbidden";
    if (Fields(shipment).text("status") == "cancelled") return "cancelled";
    return std::nullopt;
}

bool same_value(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_structured() || b.is_structured()) return false;
    return a == b;
}

nlohmann::json base_next(const nlohmann::json& shipment) {
    return shipment.is_object() ? shipment : nlohmann::json::object();
}

void stamp(nlohmann::json& next, const nlohmann::json& shipment, std::string_view now) {
    next["updatedAt"] = std::string(now);
    // Always a real: a stored 1 becomes 2.0.
    next["version"] = number_at(shipment, "version") + 1;
}

nlohmann::json change(const nlohmann::json& from, const nlohmann::json& to) { return {{"from", from}, {"to", to}}; }

}  // namespace

bool is_active_shipment(const nlohmann::json& shipment) { return Fields(shipment).text("status") != "cancelled"; }

std::vector<nlohmann::json> shipments_for_order(std::string_view order_id, std::span<const nlohmann::json> shipments) {
    std::vector<nlohmann::json> out;
    for (const auto& shipment : shipments) {
        const auto id = shipment.is_object() ? Fields(shipment).optional_text("salesOrderId") : std::nullopt;
        if (id && *id == order_id) out.push_back(shipment);
    }
    return out;
}

text::InsertionOrderedMap<double> shipped_quantity_by_product(std::string_view order_id,
                                                              std::span<const nlohmann::json> shipments) {
    text::InsertionOrderedMap<double> shipped;
    for (const auto& shipment : shipments_for_order(order_id, shipments)) {
        if (!is_active_shipment(shipment)) continue;
        auto shipment_lines = lines(shipment.contains("lines") ? &shipment["lines"] : nullptr);
        for (const auto& line : shipment_lines) {
            const double q = std::max(number_at(line, "quantity"), 0.0);
            if (q > 0) shipped[Fields(line).text("productId")] += q;
        }
    }
    return shipped;
}

std::vector<ShipmentRow> build_shipment_rows(const nlohmann::json& sales_order,
                                             std::span<const nlohmann::json> products,
                                             std::span<const nlohmann::json> shipments,
                                             std::span<const nlohmann::json> stock_movements) {
    const std::string order_id = Fields(sales_order).text("id");
    std::vector<FulfillmentStockMovement> movements;
    for (const auto& row : stock_movements) movements.push_back(movement_of(row));
    const auto fulfilled = fulfilled_quantity_by_product(order_id, movements);
    const auto returned = returned_net_by_product(order_id, movements);
    const auto shipped = shipped_quantity_by_product(order_id, shipments);
    const auto order_lines =
        lines(sales_order.is_object() && sales_order.contains("lines") ? &sales_order["lines"] : nullptr);

    std::vector<ShipmentRow> rows;
    for (const auto& [product_id, quantity] : fulfilled.entries()) {
        if (!(quantity > 0)) continue;
        const nlohmann::json* product = nullptr;
        for (const auto& p : products) {
            const auto id = p.is_object() ? Fields(p).optional_text("id") : std::nullopt;
            if (id && *id == product_id) product = &p;  // a later product with the same id wins
        }
        if (!product) continue;
        const std::string type = Fields(*product).text("type");
        if (type == "service" || type == "non_stocked") continue;
        const nlohmann::json* line = nullptr;
        for (const auto& l : order_lines)
            if (Fields(l).text("productId") == product_id) {
                line = &l;
                break;
            }
        const double shipped_quantity = shipped.value_or_default(product_id);
        const double gone = std::max(shipped_quantity, returned.value_or_zero(product_id));
        ShipmentRow row;
        const auto line_description = line ? Fields(*line).optional_text("description") : std::nullopt;
        const auto line_sku = line ? Fields(*line).optional_text("sku") : std::nullopt;
        row.product_name = Fields(*product).text("name");
        row.description = line_description ? *line_description : row.product_name;
        row.sku = line_sku ? *line_sku : Fields(*product).text("sku");
        row.product_id = product_id;
        row.fulfilled = quantity;
        row.remaining = std::max(quantity - gone, 0.0);
        row.shipped = shipped_quantity;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string sales_order_shipment_state(const nlohmann::json& sales_order, std::span<const nlohmann::json> products,
                                       std::span<const nlohmann::json> shipments,
                                       std::span<const nlohmann::json> stock_movements) {
    const auto rows = build_shipment_rows(sales_order, products, shipments, stock_movements);
    if (rows.empty()) return "unshipped";
    if (std::all_of(rows.begin(), rows.end(), [](const ShipmentRow& r) { return r.remaining == 0; })) return "shipped";
    return std::any_of(rows.begin(), rows.end(), [](const ShipmentRow& r) { return r.shipped > 0; }) ? "partial"
                                                                                                     : "unshipped";
}

std::variant<PlannedShipmentChange, std::string> plan_shipment_edit(const nlohmann::json& edit, std::string_view now,
                                                                    std::span<const std::string> permissions,
                                                                    const nlohmann::json& shipment) {
    if (auto refused = refusal(permissions, shipment)) return *refused;
    static constexpr const char* kEditable[] = {"carrier",           "method",         "packageNumber",
                                                "remarks",           "shippedAt",      "shippingAddress",
                                                "shippingAddressId", "trackingNumber", "trackingUrl"};
    PlannedShipmentChange plan;
    plan.next = base_next(shipment);
    for (const char* field : kEditable) {
        if (!edit.is_object() || !edit.contains(field)) continue;
        nlohmann::json to = edit.at(field);
        if (to.is_null() && std::string_view(field) != "shippingAddressId") to = "";
        const nlohmann::json from = Fields(shipment).at(field);
        if (same_value(from, to)) continue;
        plan.changes.emplace_back(field, change(from, to));
        plan.next[field] = to;
    }
    if (plan.changes.empty()) return std::string("unchanged");
    stamp(plan.next, shipment, now);
    return plan;
}

std::variant<PlannedShipmentChange, std::string> plan_shipment_cancel(std::string_view now,
                                                                      std::span<const std::string> permissions,
                                                                      std::string_view reason,
                                                                      const nlohmann::json& shipment) {
    if (auto refused = refusal(permissions, shipment)) return *refused;
    PlannedShipmentChange plan;
    plan.changes.emplace_back("status", change(Fields(shipment).at("status"), "cancelled"));
    plan.next = base_next(shipment);
    plan.next["cancelReason"] = text::trim_white_space(reason);
    plan.next["cancelledAt"] = std::string(now);
    plan.next["status"] = "cancelled";
    stamp(plan.next, shipment, now);
    return plan;
}

std::vector<ShipmentTrackingEntry> shipment_tracking_entries(std::string_view order_id,
                                                             std::span<const nlohmann::json> shipments) {
    std::vector<ShipmentTrackingEntry> entries;
    for (const auto& s : shipments_for_order(order_id, shipments)) {
        ShipmentTrackingEntry e{Fields(s).text("carrier"),
                                Fields(s).text("id"),
                                Fields(s).text("method"),
                                Fields(s).text("number"),
                                Fields(s).text("packageNumber"),
                                Fields(s).text("remarks"),
                                Fields(s).text("shippedAt"),
                                Fields(s).text("status"),
                                Fields(s).text("trackingNumber"),
                                Fields(s).text("trackingUrl"),
                                0};
        for (const auto& line : lines(s.contains("lines") ? &s["lines"] : nullptr))
            e.quantity += std::max(number_at(line, "quantity"), 0.0);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ShipmentTrackingEntry& a, const ShipmentTrackingEntry& b) {
                         if (a.shipped_at != b.shipped_at)
                             return text::js_locale_compare(b.shipped_at, a.shipped_at) < 0;
                         return text::js_locale_compare(b.number, a.number) < 0;
                     });
    return entries;
}

nlohmann::json shipment_audit_log(std::string_view action, const std::optional<std::string>& actor_id,
                                  std::string_view audit_id, std::string_view company_id,
                                  const nlohmann::json& metadata, std::string_view created_at,
                                  const std::optional<nlohmann::json>& sales_order, const nlohmann::json& shipment) {
    nlohmann::json meta = metadata.is_object() ? metadata : nlohmann::json::object();
    meta["number"] = Fields(shipment).at("number");
    meta["salesOrderId"] = Fields(shipment).at("salesOrderId");
    meta["salesOrderNumber"] = sales_order ? Fields(*sales_order).at("number") : nlohmann::json(nullptr);
    return {{"id", std::string(audit_id)},
            {"companyId", std::string(company_id)},
            {"actorId", actor_id ? nlohmann::json(*actor_id) : nlohmann::json(nullptr)},
            {"action", "shipments." + std::string(action)},
            {"entity", "shipment"},
            {"entityId", Fields(shipment).at("id")},
            {"metadata", std::move(meta)},
            {"createdAt", std::string(created_at)}};
}

}  // namespace orvik_core::sales
