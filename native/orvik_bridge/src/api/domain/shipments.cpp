// Shipments of sales orders: rows, plans, new records, edits, cancellations,
// the tracking list, the shipping state and the audit entry.

#include "orvik_bridge/api/domain/shipments.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/sales_order_shipment_rules.hpp"
#include "orvik_core/sales/sales_order_shipments.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

json shipment_value(const std::string& text) { return orvik_common::json::parse(text); }

// A JSON array text as its values. Something other than an array is refused
// in the reader's own words.
std::vector<json> shipment_values(const std::string& text) {
    json value = shipment_value(text);
    if (!value.is_array()) throw DomainError("type must be array, but is " + std::string(value.type_name()));
    return std::vector<json>(std::make_move_iterator(value.begin()), std::make_move_iterator(value.end()));
}

std::string shipment_change_json(const std::variant<sales::PlannedShipmentChange, std::string>& planned) {
    if (const auto* denied = std::get_if<std::string>(&planned))
        return orvik_common::json::write_json(json{{"denied", *denied}});
    const auto& change = std::get<sales::PlannedShipmentChange>(planned);
    json changes = json::object();
    for (const auto& [field, fromto] : change.changes) changes[field] = fromto;
    return orvik_common::json::write_json(json{{"changes", std::move(changes)}, {"next", change.next}});
}

std::vector<sales::ShipmentRow> core_shipment_rows(const std::vector<DomainShipmentRow>& rows) {
    std::vector<sales::ShipmentRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back({r.description, r.fulfilled, r.product_id, r.product_name, r.remaining, r.shipped, r.sku});
    return out;
}

std::vector<DomainShipmentRow> shipment_rows(const std::vector<sales::ShipmentRow>& rows) {
    std::vector<DomainShipmentRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back({r.description, r.fulfilled, r.product_id, r.product_name, r.remaining, r.shipped, r.sku});
    return out;
}

}  // namespace

std::vector<DomainShipmentRow> domain_build_shipment_rows_json(const std::string& order, const std::string& products,
                                                               const std::string& shipments,
                                                               const std::string& movements) {
    return fallible([&] {
        const json sales_order = shipment_value(order);
        const auto product_list = shipment_values(products);
        const auto shipment_list = shipment_values(shipments);
        const auto movement_list = shipment_values(movements);
        return shipment_rows(sales::build_shipment_rows(sales_order, product_list, shipment_list, movement_list));
    });
}

std::string domain_sales_order_shipment_state_json(const std::string& order, const std::string& products,
                                                   const std::string& shipments, const std::string& movements) {
    return fallible([&] {
        const json sales_order = shipment_value(order);
        const auto product_list = shipment_values(products);
        const auto shipment_list = shipment_values(shipments);
        const auto movement_list = shipment_values(movements);
        return sales::sales_order_shipment_state(sales_order, product_list, shipment_list, movement_list);
    });
}

std::vector<DomainPlannedShipmentLine> domain_plan_shipment(const std::vector<DomainShipmentRow>& rows,
                                                            const std::vector<DomainShipmentRequestLine>& requests) {
    return infallible([&] {
        std::vector<sales::ShipmentRequestLine> requested;
        requested.reserve(requests.size());
        for (const auto& r : requests)
            requested.push_back(
                {r.product_id, orvik_core::text::js_to_number(r.quantity.into_json(), 0), r.package_number});
        std::vector<DomainPlannedShipmentLine> out;
        for (const auto& p : sales::plan_shipment(requested, core_shipment_rows(rows)))
            out.push_back({p.description, p.package_number, p.product_id, p.quantity, p.sku});
        return out;
    });
}

std::optional<std::string> domain_build_shipment_record_json(
    const std::string& company_id, const std::string& request, const std::vector<std::string>& line_ids,
    const std::string& now, const std::vector<DomainShipmentRow>& rows, const std::string& numbering,
    const std::string& shipment_id, const std::string& shipments) {
    return fallible([&]() -> std::optional<std::string> {
        const json requested = shipment_value(request);
        // The record rule reads the numbering section of the settings.
        const json settings = {{"numbering", shipment_value(numbering)}};
        const auto existing = shipment_values(shipments);
        const auto record = sales::build_shipment_record(company_id, requested, line_ids, now, core_shipment_rows(rows),
                                                         settings, shipment_id, existing);
        if (!record) return std::nullopt;
        return orvik_common::json::write_json(*record);
    });
}

std::string domain_plan_shipment_edit_json(const std::string& edits, const std::string& now,
                                           const std::vector<std::string>& permissions, const std::string& shipment) {
    return fallible([&] {
        const json edit = shipment_value(edits);
        const json stored = shipment_value(shipment);
        return shipment_change_json(sales::plan_shipment_edit(edit, now, permissions, stored));
    });
}

std::string domain_plan_shipment_cancel_json(const std::string& now, const std::vector<std::string>& permissions,
                                             const std::string& reason, const std::string& shipment) {
    return fallible([&] {
        const json stored = shipment_value(shipment);
        return shipment_change_json(sales::plan_shipment_cancel(now, permissions, reason, stored));
    });
}

bool domain_is_active_shipment_json(const std::string& shipment) {
    return fallible([&] { return sales::is_active_shipment(shipment_value(shipment)); });
}

std::string domain_shipments_for_order_json(const std::string& sales_order_id, const std::string& shipments) {
    return fallible([&] {
        const auto list = shipment_values(shipments);
        return orvik_common::json::write_json(json(sales::shipments_for_order(sales_order_id, list)));
    });
}

std::vector<DomainShipmentTrackingEntry> domain_shipment_tracking_entries_json(const std::string& sales_order_id,
                                                                               const std::string& shipments) {
    return fallible([&] {
        const auto list = shipment_values(shipments);
        std::vector<DomainShipmentTrackingEntry> out;
        for (auto& e : sales::shipment_tracking_entries(sales_order_id, list))
            out.push_back({std::move(e.carrier), std::move(e.id), std::move(e.method), std::move(e.number),
                           std::move(e.package_number), e.quantity, std::move(e.remarks), std::move(e.shipped_at),
                           std::move(e.status), std::move(e.tracking_number), std::move(e.tracking_url)});
        return out;
    });
}

std::string domain_shipped_quantity_by_product_json(const std::string& sales_order_id, const std::string& shipments) {
    return fallible([&] {
        const auto list = shipment_values(shipments);
        json out = json::object();
        for (const auto& [product_id, quantity] : sales::shipped_quantity_by_product(sales_order_id, list))
            out[product_id] = quantity;
        return orvik_common::json::write_json(out);
    });
}

std::string domain_shipment_audit_log_json(const std::string& action, const std::optional<std::string>& actor_id,
                                           const std::string& entry_id, const std::string& company_id,
                                           const std::string& metadata, const std::string& created_at,
                                           const std::optional<std::string>& order, const std::string& shipment) {
    return fallible([&] {
        const json meta = shipment_value(metadata);
        const std::optional<json> sales_order = order ? std::optional<json>(shipment_value(*order)) : std::nullopt;
        const json stored = shipment_value(shipment);
        return orvik_common::json::write_json(
            sales::shipment_audit_log(action, actor_id, entry_id, company_id, meta, created_at, sales_order, stored));
    });
}

}  // namespace orvik_bridge::api::domain
