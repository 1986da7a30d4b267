#include "orvik_bridge/api/domain/import_orders.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/imports/import_purchase_orders.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"

namespace orvik_bridge::api::domain {
namespace {

namespace imports = orvik_core::imports;

// Elements of a JSON array text; anything but an array is an empty list.
template <typename Record>
std::vector<Record> import_orders_reference_list(const std::string& text) {
    const nlohmann::json value = orvik_common::json::parse(text);
    std::vector<Record> out;
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const auto& element : value) out.push_back(Record::from_json(element));
    return out;
}

template <typename Row>
std::string import_orders_preview_json(const imports::ImportPreview<Row>& preview) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : preview.rows) rows.push_back(row.to_json());
    nlohmann::json issues = nlohmann::json::array();
    for (const auto& issue : preview.issues) issues.push_back(issue.to_json());
    return orvik_common::json::write_json(
        nlohmann::json{{"entity", preview.entity}, {"rows", std::move(rows)}, {"issues", std::move(issues)}});
}

}  // namespace

std::string domain_preview_sales_order_import_json(const std::string& csv, const std::string& products_json,
                                                   const std::string& customers_json,
                                                   const std::string& existing_orders_json, bool allow_negative_stock,
                                                   const std::string& today) {
    return fallible([&] {
        const auto products = import_orders_reference_list<imports::ImportProduct>(products_json);
        const auto customers = import_orders_reference_list<imports::ImportCustomer>(customers_json);
        const auto existing = import_orders_reference_list<imports::ImportExistingOrder>(existing_orders_json);
        return import_orders_preview_json(
            imports::preview_sales_order_import(csv, products, customers, existing, allow_negative_stock, today));
    });
}

std::string domain_preview_purchase_order_import_json(const std::string& csv, const std::string& products_json,
                                                      const std::string& suppliers_json,
                                                      const std::string& existing_orders_json,
                                                      bool allow_negative_stock, const std::string& today) {
    return fallible([&] {
        const auto products = import_orders_reference_list<imports::ImportProduct>(products_json);
        const auto suppliers = import_orders_reference_list<imports::ImportSupplier>(suppliers_json);
        const auto existing = import_orders_reference_list<imports::ImportExistingOrder>(existing_orders_json);
        return import_orders_preview_json(
            imports::preview_purchase_order_import(csv, products, suppliers, existing, allow_negative_stock, today));
    });
}

}  // namespace orvik_bridge::api::domain
