#pragma once
// Shipments of sales orders: what each picked product still has to ship, the
// order's shipping state, its tracking list, a new shipment built from a
// shipping request, and the planned change of an edit or a cancellation.
// Orders, products, shipments and movements are JSON objects with camelCase
// keys; the rules are the core's, handed JSON text.

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik_domain::shipments {

struct ShipmentRow {
    std::string description;
    double fulfilled = 0;  // picked for the order
    std::string productId;
    std::string productName;
    double remaining = 0;  // still to ship
    double shipped = 0;    // on shipments that are not cancelled
    std::string sku;

    nlohmann::json toJson() const;
    bool operator==(const ShipmentRow&) const = default;
};

struct ShipmentTrackingEntry {
    std::string carrier;
    std::string id;
    std::string method;
    std::string number;
    std::string packageNumber;
    double quantity = 0;  // the sum of its lines, each at least 0
    std::string remarks;
    std::string shippedAt;
    std::string status;
    std::string trackingNumber;
    std::string trackingUrl;

    nlohmann::json toJson() const;
    bool operator==(const ShipmentTrackingEntry&) const = default;
};

// A refusal ("forbidden", "cancelled" or "unchanged") alone, or the changed
// fields with the whole shipment after the change.
struct PlannedShipmentChange {
    std::optional<std::string> denied;
    nlohmann::json changes = nlohmann::json::object();  // field name to {"from", "to"}
    nlohmann::json next = nlohmann::json::object();

    nlohmann::json toJson() const;
    bool operator==(const PlannedShipmentChange&) const = default;
};

// Makes the id of the request line at the given index.
using ShipmentLineIdMaker = std::function<std::string(std::size_t)>;

std::vector<ShipmentRow> buildShipmentRows(const nlohmann::json& order, const std::vector<nlohmann::json>& products,
                                           const std::vector<nlohmann::json>& shipments,
                                           const std::vector<nlohmann::json>& movements);
// "unshipped", "partial" or "shipped".
std::string salesOrderShipmentState(const nlohmann::json& order, const std::vector<nlohmann::json>& products,
                                    const std::vector<nlohmann::json>& shipments,
                                    const std::vector<nlohmann::json>& movements);
// Newest first.
std::vector<ShipmentTrackingEntry> shipmentTrackingEntries(const std::string& orderId,
                                                           const std::vector<nlohmann::json>& shipments);
// The new shipment, or nothing when no request line can ship anything.
// numbering: {"numbering": {"shipmentPrefix", "minDigits"}} from the settings.
// std::invalid_argument when the request's "lines" is present but not a list.
std::optional<nlohmann::json> buildShipmentRecord(const std::string& companyId, const nlohmann::json& request,
                                                  const ShipmentLineIdMaker& lineIdMaker, const std::string& now,
                                                  const std::vector<ShipmentRow>& rows, const nlohmann::json& numbering,
                                                  const std::string& shipmentId,
                                                  const std::vector<nlohmann::json>& existingShipments);
PlannedShipmentChange planShipmentEdit(const nlohmann::json& edits, const std::string& now,
                                       const std::set<std::string>& permissions, const nlohmann::json& shipment);
PlannedShipmentChange planShipmentCancel(const std::string& now, const std::set<std::string>& permissions,
                                         const std::string& reason, const nlohmann::json& shipment);

}  // namespace orvik_domain::shipments
