#pragma once
// Records that more than one group of the domain rules reads or writes.

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "api/domain/domain_rules_reading.hpp"

#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"

namespace orvik_bridge::api::domain {

// [{"product_id", "location_id", "quantity_json", "sublocation_id"}].
std::vector<orvik_core::stock::OnHandMovement> on_hand_movements(std::string_view text);

// [{"id", "sku", "name", "on_hand", "unit_cost", "product_type", "is_active"}].
std::vector<orvik_core::stock::InventoryProduct> inventory_products(std::string_view text);

// A count sheet or assembly sheet row: a product's id, sku and name, then
// five figures named per sheet.
template <class Row>
using SheetFigures = std::array<std::pair<const char*, double Row::*>, 5>;

inline constexpr SheetFigures<orvik_core::stock::StockCountRow> kCountFigures{{
    {"expected", &orvik_core::stock::StockCountRow::expected},
    {"counted", &orvik_core::stock::StockCountRow::counted},
    {"variance", &orvik_core::stock::StockCountRow::variance},
    {"unit_cost", &orvik_core::stock::StockCountRow::unit_cost},
    {"value_change", &orvik_core::stock::StockCountRow::value_change},
}};

inline constexpr SheetFigures<orvik_core::stock::AssemblyComponentRow> kAssemblyFigures{{
    {"available", &orvik_core::stock::AssemblyComponentRow::available},
    {"qty_per_build", &orvik_core::stock::AssemblyComponentRow::qty_per_build},
    {"total_consume", &orvik_core::stock::AssemblyComponentRow::total_consume},
    {"unit_cost", &orvik_core::stock::AssemblyComponentRow::unit_cost},
    {"value", &orvik_core::stock::AssemblyComponentRow::value},
}};

// The rows of a sheet argument.
template <class Row>
std::vector<Row> sheet_rows(std::string_view text, const SheetFigures<Row>& figures) {
    return parse_list(text, "rows", [&](const Record& r) {
        Row row;
        row.product_id = r.text("product_id");
        row.sku = r.text("sku");
        row.product = r.text("product");
        for (const auto& [key, figure] : figures) row.*figure = r.number(key);
        return row;
    });
}

// The JSON text of sheet rows.
template <class Row>
std::string sheet_text(const std::vector<Row>& rows, const SheetFigures<Row>& figures) {
    nlohmann::json out = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json value = {{"product_id", row.product_id}, {"sku", row.sku}, {"product", row.product}};
        for (const auto& [key, figure] : figures) value[key] = row.*figure;
        out.push_back(std::move(value));
    }
    return write(out);
}

}  // namespace orvik_bridge::api::domain
