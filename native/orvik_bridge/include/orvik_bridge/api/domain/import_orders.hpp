#pragma once
// Previews of sales and purchase orders read from a mapped import file, for
// the App's import wizard: {"entity", "rows", "issues"} as compact JSON, one
// row per order. The reference lists arrive as JSON arrays; a list that does
// not parse fails with the JSON reader's sentence and nothing is previewed.

#include <string>

namespace orvik_bridge::api::domain {

// products [{"id", "sku", "name", "unitPrice", "unitCost"}], customers
// [{"id", "name", "email"}], existing orders [{"id", "number"}]; today is
// the date of rows without one.
std::string domain_preview_sales_order_import_json(const std::string& csv, const std::string& products_json,
                                                   const std::string& customers_json,
                                                   const std::string& existing_orders_json, bool allow_negative_stock,
                                                   const std::string& today);
// As the sales preview, with suppliers [{"id", "name", "email"}].
std::string domain_preview_purchase_order_import_json(const std::string& csv, const std::string& products_json,
                                                      const std::string& suppliers_json,
                                                      const std::string& existing_orders_json,
                                                      bool allow_negative_stock, const std::string& today);

}  // namespace orvik_bridge::api::domain
