#pragma once
// Previews of the master-data and opening stock imports from a mapped CSV
// (field keys as headings): {"entity", "rows", "issues"} as compact JSON.
// Bad cells become issues on their rows (data rows from 2), never a failure.

#include <optional>
#include <string>

namespace orvik_bridge::api::domain {

std::string domain_preview_product_import_json(const std::string& csv);
std::string domain_preview_customer_import_json(const std::string& csv);
std::string domain_preview_supplier_import_json(const std::string& csv);
// Fallible: the JSON reader's message for reference lists that do not read
// as arrays. location_id, when it names an active location, takes every row.
std::string domain_preview_opening_stock_import_json(const std::string& csv, const std::string& products_json,
                                                     const std::string& locations_json, bool allow_negative_stock,
                                                     const std::string& today,
                                                     const std::optional<std::string>& location_id);
// The status token, "cancelled" for "canceled", "open" when empty.
std::string domain_normalize_sales_order_import_status(const std::string& status);

}  // namespace orvik_bridge::api::domain
