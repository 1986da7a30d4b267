#pragma once
// Purchase orders read from an import file, one row per order line.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_issue.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"

namespace orvik_core::imports {

// The status an imported purchase order is kept under: other systems' words
// for an order still awaited ("open", "started", "unfulfilled", or none) read
// "sent", their words for a finished one read "received", and the American
// "canceled" reads "cancelled"; any other token is kept as it is.
std::string normalize_purchase_order_status(std::string_view status);

struct ImportSupplier {
    std::string id;
    std::string name;
    std::string email;

    static ImportSupplier from_json(const nlohmann::json& value);
};

struct PurchaseOrderImportLine {
    std::string description;
    std::string product_id;  // or the migration SKU
    std::string sku;
    double quantity = 0.0;  // net ordered; negative only for a negative-stock receipt
    double received = 0.0;
    double unit_cost = 0.0;

    nlohmann::json to_json() const;
};

struct PurchaseOrderImportOrder {
    std::string supplier_id;  // empty when the row's supplier was not found
    std::string supplier_name;
    std::string date;           // "YYYY-MM-DD", or the caller's default date
    std::string expected_date;  // the order date when none was given or readable
    std::string number;         // as written; empty when the rows had none
    std::string remarks;
    std::string status;  // "draft", "sent", "partial", "received" or "cancelled"
    std::vector<PurchaseOrderImportLine> lines;
    std::vector<ImportCreatedRecord> auto_created_products;  // the same on every order
    std::optional<std::string> matched_existing_id;
    double paid = 0.0;

    nlohmann::json to_json() const;
};

inline constexpr std::string_view kPurchaseMigrationSku = "MIGRATION-PURCHASE-ORDER-LINE";

// Suppliers are never created: an unknown one is an error on its row.
ImportPreview<PurchaseOrderImportOrder> preview_purchase_order_import(
    std::string_view text, const std::vector<ImportProduct>& products, const std::vector<ImportSupplier>& suppliers,
    const std::vector<ImportExistingOrder>& existing_orders, bool allow_negative_stock, std::string_view default_date);

}  // namespace orvik_core::imports
