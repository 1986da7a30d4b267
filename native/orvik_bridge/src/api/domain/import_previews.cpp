#include "orvik_bridge/api/domain/import_previews.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_opening_stock.hpp"
#include "orvik_core/imports/import_preview.hpp"

namespace orvik_bridge::api::domain {
namespace {

using nlohmann::json;
namespace imports = orvik_core::imports;

// {"entity", "rows", "issues"} in that order, each row by its own JSON form.
template <typename Row>
std::string import_preview_json(const imports::ImportPreview<Row>& preview) {
    std::string out = "{\"entity\":";
    orvik_common::json::append_json_string(out, preview.entity);
    out += ",\"rows\":[";
    for (std::size_t i = 0; i < preview.rows.size(); ++i) {
        if (i > 0) out += ',';
        orvik_common::json::append_json(out, preview.rows[i].to_json());
    }
    out += "],\"issues\":[";
    for (std::size_t i = 0; i < preview.issues.size(); ++i) {
        if (i > 0) out += ',';
        orvik_common::json::append_json(out, preview.issues[i].to_json());
    }
    return out + "]}";
}

template <typename Record>
std::vector<Record> previews_reference_list(const std::string& text) {
    const json value = orvik_common::json::parse(text);
    if (!value.is_array()) throw DomainError("type must be array, but is " + std::string(value.type_name()));
    std::vector<Record> out;
    out.reserve(value.size());
    for (const json& element : value) out.push_back(Record::from_json(element));
    return out;
}

}  // namespace

std::string domain_preview_product_import_json(const std::string& csv) {
    return infallible([&] { return import_preview_json(imports::preview_product_import(csv)); });
}

std::string domain_preview_customer_import_json(const std::string& csv) {
    return infallible([&] { return import_preview_json(imports::preview_customer_import(csv)); });
}

std::string domain_preview_supplier_import_json(const std::string& csv) {
    return infallible([&] { return import_preview_json(imports::preview_supplier_import(csv)); });
}

std::string domain_preview_opening_stock_import_json(const std::string& csv, const std::string& products_json,
                                                     const std::string& locations_json, bool allow_negative_stock,
                                                     const std::string& today,
                                                     const std::optional<std::string>& location_id) {
    return fallible([&] {
        const auto products = previews_reference_list<imports::OpeningStockProduct>(products_json);
        const auto locations = previews_reference_list<imports::OpeningStockLocation>(locations_json);
        return import_preview_json(
            imports::preview_opening_stock_import(csv, products, locations, allow_negative_stock, today, location_id));
    });
}

std::string domain_normalize_sales_order_import_status(const std::string& status) {
    return infallible([&] { return imports::normalize_sales_order_status(status); });
}

}  // namespace orvik_bridge::api::domain
