#pragma once
// Shipment rules around the planner: what is shipped and still to ship per
// product, an order's shipment state, editing and withdrawing a shipment,
// the tracking list and the audit record of a shipment change.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvik_core/text/ordered_map.hpp"
#include "orvik_core/sales/sales_order_shipments.hpp"

namespace orvik_core::sales {

// changes: field -> {"from": stored, "to": new}, in the order of the editable fields.
struct PlannedShipmentChange {
    std::vector<std::pair<std::string, nlohmann::json>> changes;
    nlohmann::json next;  // the whole shipment as it is to be saved
};

struct ShipmentTrackingEntry {
    std::string carrier, id, method, number, package_number, remarks, shipped_at, status, tracking_number, tracking_url;
    double quantity = 0;
};

bool is_active_shipment(const nlohmann::json& shipment);
std::vector<nlohmann::json> shipments_for_order(std::string_view order_id, std::span<const nlohmann::json> shipments);
text::InsertionOrderedMap<double> shipped_quantity_by_product(std::string_view order_id,
                                                              std::span<const nlohmann::json> shipments);
std::vector<ShipmentRow> build_shipment_rows(const nlohmann::json& sales_order,
                                             std::span<const nlohmann::json> products,
                                             std::span<const nlohmann::json> shipments,
                                             std::span<const nlohmann::json> stock_movements);
// "unshipped", "partial" or "shipped"
std::string sales_order_shipment_state(const nlohmann::json& sales_order, std::span<const nlohmann::json> products,
                                       std::span<const nlohmann::json> shipments,
                                       std::span<const nlohmann::json> stock_movements);

// The plan, or the refusal code "forbidden", "cancelled" or "unchanged".
std::variant<PlannedShipmentChange, std::string> plan_shipment_edit(const nlohmann::json& edit, std::string_view now,
                                                                    std::span<const std::string> permissions,
                                                                    const nlohmann::json& shipment);
std::variant<PlannedShipmentChange, std::string> plan_shipment_cancel(std::string_view now,
                                                                      std::span<const std::string> permissions,
                                                                      std::string_view reason,
                                                                      const nlohmann::json& shipment);

// Newest first.
std::vector<ShipmentTrackingEntry> shipment_tracking_entries(std::string_view order_id,
                                                             std::span<const nlohmann::json> shipments);

nlohmann::json shipment_audit_log(std::string_view action, const std::optional<std::string>& actor_id,
                                  std::string_view audit_id, std::string_view company_id,
                                  const nlohmann::json& metadata, std::string_view created_at,
                                  const std::optional<nlohmann::json>& sales_order, const nlohmann::json& shipment);

}  // namespace orvik_core::sales
