#include "orvik_core/imports/import_opening_stock.hpp"

#include "orvik_core/imports/import_sales_orders.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "orvik_core/imports/import_dates.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

using nlohmann::json;

std::string opening_stock_text(const json& value, const char* key) {
    const auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first present cell of the keys, or none.
const std::string* opening_stock_first_cell(const ImportRow& row, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (const std::string* cell = row.find(key)) return cell;
    }
    return nullptr;
}

// A blank cell gives no date quietly; an unreadable one reports its error.
std::string opening_stock_count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

OpeningStockProduct OpeningStockProduct::from_json(const json& value) {
    OpeningStockProduct out;
    if (!value.is_object()) return out;
    out.id = opening_stock_text(value, "id");
    out.sku = opening_stock_text(value, "sku");
    out.name = opening_stock_text(value, "name");
    const auto cost = value.find("unitCost");
    if (cost != value.end() && cost->is_number()) out.unitCost = cost->get<double>();
    return out;
}

OpeningStockLocation OpeningStockLocation::from_json(const json& value) {
    OpeningStockLocation out;
    if (!value.is_object()) return out;
    out.id = opening_stock_text(value, "id");
    out.code = opening_stock_text(value, "code");
    out.name = opening_stock_text(value, "name");
    const auto active = value.find("isActive");
    out.isActive = active != value.end() && active->is_boolean() && active->get<bool>();
    return out;
}

json OpeningStockImportRow::to_json() const {
    return json{{"date", date},
                {"locationId", locationId},
                {"locationName", locationName},
                {"note", note},
                {"productId", productId},
                {"productName", productName},
                {"productSku", productSku},
                {"qty", text::js_number_value(qty)},
                {"unitCost", text::js_number_value(unitCost)}};
}

ImportPreview<OpeningStockImportRow> preview_opening_stock_import(std::string_view csv,
                                                                  const std::vector<OpeningStockProduct>& products,
                                                                  const std::vector<OpeningStockLocation>& locations,
                                                                  bool allow_negative, const std::string& default_date,
                                                                  const std::optional<std::string>& location_id) {
    ImportPreview<OpeningStockImportRow> preview;
    preview.entity = "opening_stock";

    std::unordered_map<std::string, const OpeningStockProduct*> product_index;
    for (const OpeningStockProduct& product : products) {
        product_index[text::lower(product.id)] = &product;
        product_index[text::lower(product.sku)] = &product;
    }
    std::unordered_map<std::string, const OpeningStockLocation*> location_index;
    const OpeningStockLocation* chosen = nullptr;
    const OpeningStockLocation* fallback = nullptr;
    for (const OpeningStockLocation& location : locations) {
        if (!location.isActive) continue;
        if (fallback == nullptr) fallback = &location;
        if (chosen == nullptr && location_id && location.id == *location_id) chosen = &location;
        for (const std::string* key : {&location.id, &location.code, &location.name}) {
            if (!import_trim(*key).empty()) location_index[text::lower(*key)] = &location;
        }
    }

    const ParsedImportTable table = parse_import_table(csv, true);
    std::size_t skipped = 0;
    std::size_t negative = 0;
    std::uint64_t n = 1;
    for (const ImportRow& row : table.rows) {
        ++n;
        const std::string* sku_cell = row.contains("sku") ? row.find("sku") : row.find("productSku");
        const std::string sku = sku_cell ? import_trim(*sku_cell) : std::string();
        const auto product_it = sku.empty() ? product_index.end() : product_index.find(text::lower(sku));

        const std::string* location_cell = row.contains("location") ? row.find("location") : row.find("locationCode");
        const std::string location_text = location_cell ? import_trim(*location_cell) : std::string();
        const OpeningStockLocation* row_location = nullptr;
        if (!location_text.empty()) {
            const auto it = location_index.find(text::lower(location_text));
            if (it != location_index.end()) row_location = it->second;
        }
        const std::string* qty_cell = opening_stock_first_cell(row, {"qty", "quantity", "onHand"});
        const double qty = cell_number(qty_cell);

        if (product_it == product_index.end()) {
            ++skipped;
            preview.issues.push_back({n, "sku", "warning",
                                      sku.empty()
                                          ? std::string("Blank SKU; row will be skipped.")
                                          : "SKU \"" + sku + "\" does not match a product; row will be skipped."});
            continue;
        }
        const OpeningStockProduct& product = *product_it->second;
        const OpeningStockLocation* location = chosen ? chosen : row_location ? row_location : fallback;
        if (location == nullptr) {
            preview.issues.push_back({n, "location", "error", "Location does not match an active location."});
            continue;
        }
        if (qty == 0) preview.issues.push_back({n, "qty", "warning", "Quantity is zero."});
        if (qty < 0) {
            if (!allow_negative) {
                preview.issues.push_back(
                    {n, "qty", "error", "Negative stock quantities are disabled in inventory settings."});
                continue;
            }
            ++negative;
        }

        OpeningStockImportRow out;
        const std::string* date_cell = row.find("date");
        out.date = read_import_date_field("date", preview.issues, date_cell ? *date_cell : std::string_view(), n)
                       .value_or(default_date);
        out.locationId = location->id;
        out.locationName = location->name;
        const std::string* note = row.find("note");
        out.note = note && !note->empty() ? *note : "Opening stock import";
        out.productId = product.id;
        out.productName = product.name;
        out.productSku = product.sku;
        out.qty = qty;
        if (const std::string* cost = row.find("unitCost")) {
            out.unitCost = text::js_text_to_number(*cost, 0.0);
        } else {
            out.unitCost = std::isfinite(product.unitCost) ? product.unitCost : 0.0;
        }
        preview.rows.push_back(std::move(out));
    }

    if (skipped > 0) {
        preview.issues.insert(preview.issues.begin(),
                              ImportIssue{1, "sku", "warning",
                                          opening_stock_count(skipped, "row", "rows") +
                                              " with blank or unmatched SKUs will be skipped."});
    }
    if (negative > 0) {
        preview.issues.push_back({1, "qty", "warning",
                                  std::to_string(negative) + " negative opening stock " +
                                      (negative == 1 ? "quantity" : "quantities") + " will be imported."});
    }
    return preview;
}

}  // namespace orvik_core::imports
