#pragma once
// Shipments of sales orders: what an order still has to ship, a new shipment
// record, edits and cancellations planned as a change the App saves, an
// order's shipments and tracking list, its shipping state and audit entry.
//
// Arguments named as JSON are texts holding one JSON value (or an array of
// values); one that does not parse, or is not an array where an array is
// due, fails the call with the reader's message and nothing is planned.
// Every object these operations write has its keys in ascending order.

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// One product of the order as far as shipping goes.
struct DomainShipmentRow {
    std::string description;
    double fulfilled = 0;  // fulfilled on the order
    std::string product_id;
    std::string product_name;
    double remaining = 0;  // still to ship, at least 0
    double shipped = 0;    // on shipments that are not cancelled
    std::string sku;

    bool operator==(const DomainShipmentRow&) const = default;
};

struct DomainShipmentRequestLine {
    std::string product_id;
    DomainJsValue quantity;
    std::optional<std::string> package_number;

    bool operator==(const DomainShipmentRequestLine&) const = default;
};

struct DomainPlannedShipmentLine {
    std::string description;
    std::string package_number;
    std::string product_id;
    double quantity = 0;  // above 0
    std::string sku;

    bool operator==(const DomainPlannedShipmentLine&) const = default;
};

// One shipment as the order's tracking list shows it.
struct DomainShipmentTrackingEntry {
    std::string carrier;
    std::string id;
    std::string method;
    std::string number;
    std::string package_number;
    double quantity = 0;  // sum of the lines' quantities, each at least 0
    std::string remarks;
    std::string shipped_at;
    std::string status;
    std::string tracking_number;
    std::string tracking_url;

    bool operator==(const DomainShipmentTrackingEntry&) const = default;
};

// order: the sales order with "id" and "lines"; products, shipments and
// movements: JSON arrays.
std::vector<DomainShipmentRow> domain_build_shipment_rows_json(const std::string& order, const std::string& products,
                                                               const std::string& shipments,
                                                               const std::string& movements);
// "shipped", "partial" or "unshipped".
std::string domain_sales_order_shipment_state_json(const std::string& order, const std::string& products,
                                                   const std::string& shipments, const std::string& movements);
std::vector<DomainPlannedShipmentLine> domain_plan_shipment(const std::vector<DomainShipmentRow>& rows,
                                                            const std::vector<DomainShipmentRequestLine>& requests);
// The new record as JSON; none when nothing can be shipped. numbering holds
// "shipmentPrefix" and "minDigits".
std::optional<std::string> domain_build_shipment_record_json(
    const std::string& company_id, const std::string& request, const std::vector<std::string>& line_ids,
    const std::string& now, const std::vector<DomainShipmentRow>& rows, const std::string& numbering,
    const std::string& shipment_id, const std::string& shipments);
// {"changes": {field: {"from", "to"}}, "next": record} or {"denied": code}.
std::string domain_plan_shipment_edit_json(const std::string& edits, const std::string& now,
                                           const std::vector<std::string>& permissions, const std::string& shipment);
std::string domain_plan_shipment_cancel_json(const std::string& now, const std::vector<std::string>& permissions,
                                             const std::string& reason, const std::string& shipment);
bool domain_is_active_shipment_json(const std::string& shipment);
// JSON array of the order's shipments, in input order.
std::string domain_shipments_for_order_json(const std::string& sales_order_id, const std::string& shipments);
// Newest first.
std::vector<DomainShipmentTrackingEntry> domain_shipment_tracking_entries_json(const std::string& sales_order_id,
                                                                               const std::string& shipments);
// JSON object from product id to shipped quantity.
std::string domain_shipped_quantity_by_product_json(const std::string& sales_order_id, const std::string& shipments);
std::string domain_shipment_audit_log_json(const std::string& action, const std::optional<std::string>& actor_id,
                                           const std::string& entry_id, const std::string& company_id,
                                           const std::string& metadata, const std::string& created_at,
                                           const std::optional<std::string>& order, const std::string& shipment);

}  // namespace orvik_bridge::api::domain
