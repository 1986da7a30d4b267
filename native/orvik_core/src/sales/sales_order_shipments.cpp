#include "orvik_core/sales/sales_order_shipments.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/sales/document_numbering.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::sales {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {}  // namespace

std::vector<PlannedShipmentLine> plan_shipment(const std::vector<ShipmentRequestLine>& requests,
                                               const std::vector<ShipmentRow>& rows) {
    std::map<std::string, const ShipmentRow*> by_product;
    for (const auto& r : rows) by_product[r.product_id] = &r;
    std::map<std::string, double> planned;
    std::vector<PlannedShipmentLine> out;
    for (const auto& request : requests) {
        auto it = by_product.find(request.product_id);
        if (it == by_product.end()) continue;
        const ShipmentRow& row = *it->second;
        const double unplanned = std::fmax(row.remaining - planned[row.product_id], 0.0);
        const double quantity = std::fmin(std::fmax(request.quantity, 0.0), unplanned);
        if (!(quantity > 0)) continue;
        planned[row.product_id] += quantity;
        out.push_back({row.description, request.package_number ? text::trim_white_space(*request.package_number) : "",
                       row.product_id, row.sku, quantity});
    }
    return out;
}

std::vector<json> lines(const json* value) {
    if (value == nullptr || !value->is_array()) return {};
    return std::vector<json>(value->begin(), value->end());
}

std::string or_empty(const json* value) {
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

std::string trimmed_or_empty(const json* value) { return text::trim_white_space(or_empty(value)); }

std::optional<json> build_shipment_record(std::string_view company_id, const json& request,
                                          const std::vector<std::string>& line_ids, std::string_view now,
                                          const std::vector<ShipmentRow>& rows, const json& settings,
                                          std::string_view id, const std::vector<json>& existing_shipments) {
    std::vector<ShipmentRequestLine> requested;
    for (const json& element : lines(Fields(request).find("lines"))) {
        ShipmentRequestLine line;
        line.product_id = Fields(element).optional_text("productId").value_or("");
        const json* quantity = Fields(element).find("quantity");
        line.quantity = text::js_to_number(quantity != nullptr ? *quantity : json(nullptr), 0);
        line.package_number = Fields(element).optional_text("packageNumber");
        requested.push_back(std::move(line));
    }
    const auto planned = plan_shipment(requested, rows);
    if (planned.empty()) return std::nullopt;

    std::vector<DocumentNumberRecord> records;
    for (const json& s : existing_shipments)
        records.push_back({Fields(s).optional_text("number"), Fields(s).optional_text("id")});
    const json* numbering = Fields(settings).find("numbering");
    const json* prefix = numbering != nullptr ? Fields(*numbering).find("shipmentPrefix") : nullptr;
    const json* digits = numbering != nullptr ? Fields(*numbering).find("minDigits") : nullptr;
    const std::string number = next_configured_document_number(prefix != nullptr ? *prefix : json(nullptr),
                                                               digits != nullptr ? *digits : json(nullptr), records);

    json line_objects = json::array();
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const auto& p = planned[i];
        line_objects.push_back({{"description", p.description},
                                {"id", i < line_ids.size() ? line_ids[i] : std::string()},
                                {"packageNumber", p.package_number},
                                {"productId", p.product_id},
                                {"quantity", text::js_number_value(p.quantity)},
                                {"sku", p.sku}});
    }
    const auto copied = [&](const char* key) {
        const json* v = Fields(request).find(key);
        return v != nullptr ? *v : json(nullptr);
    };
    json out = json::object();
    out["cancelReason"] = "";
    out["cancelledAt"] = nullptr;
    out["carrier"] = trimmed_or_empty(Fields(request).find("carrier"));
    out["companyId"] = company_id;
    out["createdAt"] = now;
    out["deletedAt"] = nullptr;
    out["id"] = id;
    out["lines"] = std::move(line_objects);
    out["method"] = trimmed_or_empty(Fields(request).find("method"));
    out["number"] = number;
    out["packageNumber"] = trimmed_or_empty(Fields(request).find("packageNumber"));
    out["remarks"] = trimmed_or_empty(Fields(request).find("remarks"));
    out["salesOrderId"] = copied("salesOrderId");
    out["shippedAt"] = or_empty(Fields(request).find("shippedAt"));
    out["shippingAddress"] = trimmed_or_empty(Fields(request).find("shippingAddress"));
    out["shippingAddressId"] = copied("shippingAddressId");
    out["status"] = "shipped";
    out["trackingNumber"] = trimmed_or_empty(Fields(request).find("trackingNumber"));
    out["trackingUrl"] = trimmed_or_empty(Fields(request).find("trackingUrl"));
    out["updatedAt"] = now;
    out["version"] = 1;
    return out;
}

}  // namespace orvik_core::sales
