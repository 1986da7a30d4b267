#pragma once
// Data export: a workspace's records, gathered by the App into one export
// source, turned into export tables and into the text of a CSV, spreadsheet
// HTML ("xls") or JSON file. Every operation reads its JSON argument first and
// fails (DomainError) only with the reader's message when it is not JSON.
//
// Export source: one JSON object of fifteen lists under "products",
// "customers", "suppliers", "salesQuotes", "salesOrders", "purchaseOrders",
// "restaurantAreas", "restaurantTables", "restaurantTableStates",
// "restaurantOrders", "restaurantKitchenItems", "invoices",
// "customerPayments", "supplierPayments", "stockMovements"; a missing or
// non-list member is empty and elements that are not objects are passed over.
//
// Dataset: "products", "customers", "suppliers", "orders", "restaurant";
// any other text (the App sends "all") is the whole workspace. Both texts are
// compared exactly ("Products" is the whole workspace, "CSV" is CSV).

#include <functional>
#include <string>
#include <vector>

#include "orvik_bridge/registry/worker_pool.hpp"

namespace orvik_bridge::api::domain {

// The file's text by format: "json", "xls", anything else CSV.
std::string domain_export_dataset_json(const std::string& source_json, const std::string& dataset,
                                       const std::string& format);
// [{"columns": [...], "name": ..., "rows": [...]}], the rows with their derived
// values (order "type", "paymentTerms", invoice "balance", party names).
std::string domain_build_export_tables_json(const std::string& source_json, const std::string& dataset);
// The same on the bridge's worker pool, for sources too large for the App's
// thread; the reply carries the tables or the reader's message.
void domain_build_export_tables_json_async(std::string source_json, std::string dataset,
                                           std::function<void(registry::Answer<std::string>)> reply);
// {"list name": [rows as given], ...} of the dataset, keys ascending.
std::string domain_export_json_payload_json(const std::string& source_json, const std::string& dataset);

// rows_json: an array of row objects (anything else: no rows). The header line
// of columns, then one line per row.
std::string domain_export_csv_rows_json(const std::string& rows_json, const std::vector<std::string>& columns);
// tables_json: an array of export tables (anything else: none).
std::string domain_export_excel_html_json(const std::string& tables_json);
// One JSON value's cell text, escaped for CSV / for HTML.
std::string domain_escape_export_csv_value_json(const std::string& value_json);
std::string domain_escape_export_html_value_json(const std::string& value_json);

}  // namespace orvik_bridge::api::domain
