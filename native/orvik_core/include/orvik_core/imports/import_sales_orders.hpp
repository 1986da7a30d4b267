#pragma once
// Sales orders read from an import file, one row per order line, and the
// small rules both order imports share: numbers that remember whether they
// were integers (so merge keys print them as the app does), number texts for
// messages, date cells, and the records an import will create.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_issue.hpp"
#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::imports {

struct TypedNumber {
    double value = 0.0;
    bool is_integer = false;  // printed as an integer ("5") rather than "5.0"

    // Integer kind: truncated toward zero, saturating, NaN as 0. Otherwise float_to_text.
    std::string to_text() const;
    // A JSON integer literal that fits 64 bits is of integer kind; any other
    // number is not; a missing or non-number value is 0 of non-integer kind.
    static TypedNumber from_json(const nlohmann::json& value);
};

// The app's text of a number, with ".0" added when it would otherwise read
// as an integer: 5 "5.0", 2.5 "2.5", 1e21 "1e+21".
std::string float_to_text(double value);
// Whole numbers (and the infinities, saturated) as integers, the rest as float_to_text.
std::string plain(double value);

struct CellNumber {
    TypedNumber number;
    bool read = false;  // false when the cell held no readable number
};

// A blank cell gives the default; a number read from the cell is of non-integer kind.
CellNumber parse_cell(std::string_view text, TypedNumber fallback);
// Trimmed of Unicode white space and fully lower-cased.
std::string natural_key(std::string_view text);
// "new:" and the name's natural_key: the app creates such customers on saving.
std::string new_customer_placeholder_id(std::string_view name);
// "YYYY-MM-DD", or none for a blank cell; an unrecognised date also appends
// an error on the row and field.
std::optional<std::string> read_import_date_field(std::string_view field, std::vector<ImportIssue>& issues,
                                                  std::string_view cell, std::uint64_t row);

// Something an import will create when the user accepts it.
struct ImportCreatedRecord {
    std::string name;
    std::optional<std::string> sku;  // absent for a customer

    // {"name", "sku"}, "sku" null when absent.
    nlohmann::json to_json() const;
};

// Records to create by the natural_key of their name or SKU, first met first.
using ImportCreatedRecords = text::InsertionOrderedMap<ImportCreatedRecord>;

// The reference lists the app hands; members of the wrong type read as "" or 0.
struct ImportProduct {
    std::string id;
    std::string sku;
    std::string name;
    TypedNumber unit_price;
    TypedNumber unit_cost;

    static ImportProduct from_json(const nlohmann::json& value);
};

struct ImportCustomer {
    std::string id;
    std::string name;
    std::string email;

    static ImportCustomer from_json(const nlohmann::json& value);
};

struct ImportExistingOrder {
    std::string id;
    std::string number;

    static ImportExistingOrder from_json(const nlohmann::json& value);
};

struct SalesOrderImportLine {
    std::string description;
    std::string product_id;  // or the migration SKU
    std::string sku;
    double quantity = 0.0;  // net; negative only for a negative-stock sale
    double unit_price = 0.0;

    nlohmann::json to_json() const;
};

struct SalesOrderImportOrder {
    // A known customer's id, or new_customer_placeholder_id of the row's text.
    std::string customer_id;
    std::string customer_name;
    std::string date;    // "YYYY-MM-DD", or the caller's default date
    std::string number;  // as written; empty when the rows had none
    std::string remarks;
    std::string sales_rep;
    std::string status;  // "draft", "open", "fulfilled" or "cancelled"
    std::string terms;
    std::vector<SalesOrderImportLine> lines;
    // The same two lists on every order: all the whole import creates.
    std::vector<ImportCreatedRecord> auto_created_customers;
    std::vector<ImportCreatedRecord> auto_created_products;
    std::optional<std::string> matched_existing_id;  // the stored order of the same number
    double paid = 0.0;

    nlohmann::json to_json() const;
};

inline constexpr std::string_view kSalesMigrationSku = "MIGRATION-SALES-ORDER-LINE";

// Adds the sales migration product when missing; its position in the map.
std::size_t migration_product_record(ImportCreatedRecords& products);

// Rows sharing an order number form one order; never fails, every problem
// is an issue.
ImportPreview<SalesOrderImportOrder> preview_sales_order_import(
    std::string_view text, const std::vector<ImportProduct>& products, const std::vector<ImportCustomer>& customers,
    const std::vector<ImportExistingOrder>& existing_orders, bool allow_negative_stock, std::string_view default_date);

}  // namespace orvik_core::imports
