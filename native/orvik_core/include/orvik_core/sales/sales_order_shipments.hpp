#pragma once
// Shipping picked goods of a sales order: planning the lines and building the
// numbered shipment record.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::sales {

struct ShipmentRow {
    std::string description;
    double fulfilled = 0;
    std::string product_id;
    std::string product_name;
    double remaining = 0;
    double shipped = 0;
    std::string sku;
};

// A requested line; quantity is read with js_to_number (fallback 0) by the planner.
struct ShipmentRequestLine {
    std::string product_id;
    double quantity = 0;
    std::optional<std::string> package_number;
};

struct PlannedShipmentLine {
    std::string description;
    std::string package_number;
    std::string product_id;
    std::string sku;
    double quantity = 0;
};

std::vector<PlannedShipmentLine> plan_shipment(const std::vector<ShipmentRequestLine>& requests,
                                               const std::vector<ShipmentRow>& rows);

std::vector<nlohmann::json> lines(const nlohmann::json* value);
std::string or_empty(const nlohmann::json* value);
std::string trimmed_or_empty(const nlohmann::json* value);

// Nothing when no line can be shipped.
std::optional<nlohmann::json> build_shipment_record(std::string_view company_id, const nlohmann::json& request,
                                                    const std::vector<std::string>& line_ids, std::string_view now,
                                                    const std::vector<ShipmentRow>& rows,
                                                    const nlohmann::json& settings, std::string_view id,
                                                    const std::vector<nlohmann::json>& existing_shipments);

}  // namespace orvik_core::sales
