#pragma once
// Exporting a workspace, or one part of it, as pretty JSON, CSV or an HTML
// document of tables that spreadsheet programs open ("xls").

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::reports {

// One exported record; keys keep the order in which they were given.
using Row = nlohmann::ordered_json;
using Rows = std::vector<Row>;

struct ExportSource {
    Rows products, customers, suppliers, salesQuotes, salesOrders, purchaseOrders, restaurantAreas, restaurantTables,
        restaurantTableStates, restaurantOrders, restaurantKitchenItems, invoices, customerPayments, supplierPayments,
        stockMovements;
};

struct ExportTable {
    std::string name;
    std::vector<std::string> columns;
    Rows rows;
};

// Collections are read by their camelCase keys; a missing or non-list
// collection is empty and elements that are not objects are skipped.
ExportSource export_source_from_json(const nlohmann::ordered_json& value);
// The same from a parsed document, whose keys are in ascending order: each
// row keeps that order, with room for the derived values of its table.
ExportSource export_source_from_json(const nlohmann::json& value);
// {"columns": [...], "name": ..., "rows": [...]}
nlohmann::ordered_json export_table_to_json(const ExportTable& table);

// Scope "orders", "products", "customers", "suppliers", "restaurant", anything
// else the whole workspace. Format "json", "xls", anything else CSV.
// The source is taken by value: a caller done with it moves it in, and its
// rows become the tables' without a copy.
std::string export_dataset(ExportSource source, std::string_view scope, std::string_view format);

std::vector<std::pair<std::string, Rows>> json_payload(const ExportSource& source, std::string_view scope);
std::vector<ExportTable> build_export_tables(ExportSource source, std::string_view scope);
std::vector<ExportTable> order_tables(const ExportSource& source);
ExportTable products_table(const ExportSource& source);
ExportTable customers_table(Rows customers);
ExportTable suppliers_table(Rows suppliers);
std::vector<ExportTable> restaurant_tables(const ExportSource& source);

std::string to_csv_rows(const Rows& rows, const std::vector<std::string>& columns);
std::string to_excel_html(const std::vector<ExportTable>& tables);

std::string pretty_rows(const Rows& rows, int indent);
std::string pretty_row(const Row& row, int indent);
std::string pretty_value(const nlohmann::ordered_json& value, int indent);

// The one rule by which a cell becomes text; nullptr stands for an absent value.
std::string cell_text(const nlohmann::ordered_json* value);
std::string key_text(const Row& row, std::string_view key);
std::string escape_csv_value(const nlohmann::ordered_json* value);
std::string escape_html_value(const nlohmann::ordered_json* value);

}  // namespace orvik_core::reports
