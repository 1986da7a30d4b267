#pragma once
// Previews of the master-data imports (products, customers, suppliers) from a
// mapped CSV text. A preview never fails: every problem becomes an issue on
// its row.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_issue.hpp"
#include "orvik_core/imports/import_parsing.hpp"

namespace orvik_core::imports {

// Field by field, for comparing previews.
bool operator==(const ImportIssue& a, const ImportIssue& b);

struct ProductImportRow {
    std::string sku;
    std::string name;
    std::string description;
    std::string category;
    std::string type = "stocked";
    std::string unit;
    double onHand = 0;
    double reorderPoint = 0;
    double unitCost = 0;
    double unitPrice = 0;
    bool isActive = true;

    nlohmann::json to_json() const;
};

struct CustomerImportRow {
    std::string name;
    std::string contactName;
    std::string phone;
    std::string email;
    std::string billingAddress;
    std::string status = "active";
    double creditLimit = 0;
    double balance = 0;
    std::optional<std::int64_t> paymentTermsDays;
    double defaultDiscountPercent = 0;  // 0 to 100, two decimals
    std::string tin;
    std::string vrn;

    nlohmann::json to_json() const;
};

struct SupplierImportRow {
    std::string name;
    std::string contact;
    std::string phone;
    std::string email;
    std::string address;
    std::string status = "active";
    double outstanding = 0;  // opening balance owed to the supplier
    std::optional<std::int64_t> paymentTermsDays;

    nlohmann::json to_json() const;
};

ImportPreview<ProductImportRow> preview_product_import(std::string_view csv);
ImportPreview<CustomerImportRow> preview_customer_import(std::string_view csv);
ImportPreview<SupplierImportRow> preview_supplier_import(std::string_view csv);

// Lenient: only digits, '-' and '.' count ("1,200.50" 1200.5, "5-" 0); a
// missing or unreadable cell reads 0.
double cell_number(const std::string* cell);
// The "paymentTerms" cell as days below 366; a warning when it is set but
// unreadable.
std::optional<std::int64_t> read_terms_cell(const ImportRow& row, std::uint64_t row_number,
                                            std::vector<ImportIssue>& issues);

}  // namespace orvik_core::imports
