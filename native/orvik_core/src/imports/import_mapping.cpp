#include "orvik_core/imports/import_mapping.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "orvik_core/imports/import_fields.hpp"

namespace orvik_core::imports {
namespace {

using KindFields = std::pair<std::string, std::vector<ImportTargetField>>;

// The order of the fields is the order the automatic mapping hands out
// columns and the column order of the mapped CSV.
const std::vector<KindFields>& mapping_catalogue() {
    static const std::vector<KindFields> catalogue = {
        {"products",
         {
             {"sku",
              "SKU",
              "Unique product code.",
              {"sku", "product sku", "product code", "item code", "item", "item name", "part number", "name"},
              true},
             {"name",
              "Name",
              "Product display name.",
              {"product name", "item description", "description", "item", "name"},
              true},
             {"description",
              "Description",
              "Longer item details.",
              {"description", "details", "notes", "remarks"},
              false},
             {"category", "Category", "Product category.", {"category", "group", "class", "brand"}, false},
             {"unit",
              "Unit",
              "Default selling unit.",
              {"unit", "uom", "sales uom", "sales unit", "unit of measure"},
              false},
             {"onHand", "On hand", "Initial stock quantity.", {"on hand", "onhand", "stock", "quantity", "qty"}, false},
             {"reorderPoint",
              "Reorder point",
              "Low stock threshold.",
              {"reorder point", "reorderpoint", "minimum stock", "min stock"},
              false},
             {"unitCost",
              "Unit cost",
              "Default purchase cost.",
              {"unit cost", "unitcost", "cost", "purchase price"},
              false},
             {"unitPrice",
              "Unit price",
              "Default sale price.",
              {"unit price", "unitprice", "price", "sale price"},
              false},
         }},
        {"customers",
         {
             {"name", "Name", "Customer name.", {"name", "customer", "customer name", "company"}, true},
             {"contactName",
              "Contact",
              "Primary contact person.",
              {"contact", "contact name", "contact person"},
              false},
             {"phone", "Phone", "Primary phone number.", {"phone", "mobile", "telephone", "cell"}, false},
             {"email", "Email", "Primary email address.", {"email", "email address"}, false},
             {"billingAddress",
              "Billing address",
              "Billing address text.",
              {"billing address", "billingaddress", "billing address 1", "billingaddress1", "address", "address 1"},
              false},
             {"creditLimit", "Credit limit", "Customer credit limit.", {"credit limit", "creditlimit", "limit"}, false},
             {"balance", "Balance", "Opening balance.", {"balance", "opening balance", "outstanding"}, false},
             {"paymentTerms",
              "Payment terms",
              "Days to pay, as Net 30, 30 or Due on receipt. Blank uses the shop's terms.",
              {"payment terms", "terms", "terms (days)", "terms days", "payment terms days", "default payment terms",
               "credit terms"},
              false},
             {"defaultDiscountPercent",
              "Default discount %",
              "Discount a new order starts with, 0 to 100.",
              {"default discount %", "default discount", "discount %", "discount percent", "discount"},
              false},
             {"tin", "TIN", "Taxpayer identification number.", {"tin", "tin number", "tax id", "tax number"}, false},
             {"vrn",
              "VRN",
              "VAT registration number.",
              {"vrn", "vat number", "vat registration number", "vat no"},
              false},
         }},
        {"suppliers",
         {
             {"name", "Name", "Supplier name.", {"name", "supplier", "supplier name", "vendor", "vendor name"}, true},
             {"contact", "Contact", "Primary contact person.", {"contact", "contact name", "contact person"}, false},
             {"phone", "Phone", "Primary phone number.", {"phone", "mobile", "telephone", "cell"}, false},
             {"email", "Email", "Primary email address.", {"email", "email address"}, false},
             {"address",
              "Address",
              "Supplier address.",
              {"address", "address 1", "vendor address", "supplier address"},
              false},
             {"outstanding",
              "Outstanding",
              "Opening supplier balance.",
              {"outstanding", "balance", "opening balance"},
              false},
             {"paymentTerms",
              "Payment terms",
              "Days the shop has to pay, as Net 30, 30 or Due on receipt.",
              {"payment terms", "terms", "terms (days)", "terms days", "payment terms days", "default payment terms",
               "credit terms"},
              false},
         }},
        {"opening_stock",
         {
             {"sku",
              "SKU",
              "Existing product SKU.",
              {"sku", "product sku", "product code", "item", "item name", "item code", "name"},
              true},
             {"qty",
              "Quantity",
              "Quantity to adjust. Negative values follow the inventory stock policy.",
              {"qty", "quantity", "on hand", "onhand", "stock"},
              true},
             {"location",
              "Location",
              "Stock location.",
              {"location", "location code", "default location", "warehouse"},
              false},
             {"unitCost", "Unit cost", "Cost for valuation.", {"unit cost", "unitcost", "cost", "average cost"}, false},
             {"date", "Date", "Adjustment date.", {"date", "stock date", "adjustment date"}, false},
             {"note", "Note", "Movement note.", {"note", "notes", "remarks"}, false},
         }},
        {"sales_orders",
         {
             {"number",
              "Order number",
              "Sales order number.",
              {"number", "order number", "ordernumber", "sales order number"},
              false},
             {"customer",
              "Customer",
              "Existing customer name, email, or ID.",
              {"customer", "customer name", "customer email", "customer id"},
              true},
             {"sku",
              "SKU",
              "Existing product SKU. Optional when a total is mapped for migration orders.",
              {"sku", "product sku", "item", "item name", "product code"},
              false},
             {"quantity",
              "Quantity",
              "Ordered quantity. Defaults to 1 for migration total rows.",
              {"quantity", "qty", "item quantity"},
              false},
             {"unitPrice",
              "Unit price",
              "Sale price per unit.",
              {"unit price", "unitprice", "price", "item unit price"},
              false},
             {"total",
              "Total",
              "Order or line total used when no item can be matched.",
              {"total", "order total", "ordertotal", "sales order total", "salesordertotal", "subtotal", "line total",
               "linetotal", "item subtotal", "itemsubtotal", "amount"},
              false},
             {"description",
              "Description",
              "Line description.",
              {"description", "item description", "product name"},
              false},
             {"date", "Date", "Order date.", {"date", "order date", "orderdate"}, false},
             {"status", "Status", "draft, open, fulfilled, or cancelled.", {"status", "order status"}, false},
             {"paid", "Paid", "Amount already paid.", {"paid", "amount paid", "amountpaid"}, false},
             {"salesRep", "Sales rep", "Sales representative.", {"sales rep", "salesrep", "rep"}, false},
             {"terms", "Terms", "Payment terms.", {"terms", "payment terms"}, false},
             {"remarks", "Remarks", "Order notes.", {"remarks", "note", "notes"}, false},
         }},
        {"purchase_orders",
         {
             {"number",
              "Order number",
              "Purchase order number.",
              {"number", "order number", "ordernumber", "purchase order number"},
              false},
             {"supplier",
              "Supplier",
              "Existing supplier name, email, or ID.",
              {"supplier", "supplier name", "vendor", "vendor name"},
              true},
             {"sku",
              "SKU",
              "Existing product SKU. Optional when a total is mapped for migration orders.",
              {"sku", "product sku", "item", "item name", "product code"},
              false},
             {"quantity",
              "Quantity",
              "Ordered quantity. Defaults to 1 for migration total rows.",
              {"quantity", "qty", "item quantity"},
              false},
             {"received",
              "Received",
              "Quantity already received.",
              {"received", "quantity received", "received quantity"},
              false},
             {"unitCost",
              "Unit cost",
              "Purchase cost per unit.",
              {"unit cost", "unitcost", "cost", "item unit price"},
              false},
             {"total",
              "Total",
              "Order or line total used when no item can be matched.",
              {"total", "order total", "ordertotal", "purchase order total", "purchaseordertotal", "subtotal",
               "line total", "linetotal", "item subtotal", "itemsubtotal", "amount"},
              false},
             {"description",
              "Description",
              "Line description.",
              {"description", "item description", "product name"},
              false},
             {"date", "Date", "Order date.", {"date", "order date", "orderdate"}, false},
             {"expectedDate",
              "Expected date",
              "Expected receipt date.",
              {"expected date", "expecteddate", "due date", "duedate"},
              false},
             {"status", "Status", "draft, sent, partial, received, or cancelled.", {"status", "order status"}, false},
             {"paid", "Paid", "Amount already paid.", {"paid", "amount paid", "amountpaid"}, false},
             {"remarks", "Remarks", "Order notes.", {"remarks", "note", "notes"}, false},
         }},
    };
    return catalogue;
}

bool mapping_csv_needs_quotes(std::string_view value) { return value.find_first_of(",\"\n") != std::string::npos; }

// The written length of a value, so the whole text is sized once.
std::size_t mapping_csv_value_size(std::string_view value) {
    if (!mapping_csv_needs_quotes(value)) return value.size();
    return value.size() + 2 + static_cast<std::size_t>(std::count(value.begin(), value.end(), '"'));
}

void mapping_append_csv_value(std::string& csv, std::string_view value) {
    if (!mapping_csv_needs_quotes(value)) {
        csv += value;
        return;
    }
    csv += '"';
    for (const char c : value) {
        if (c == '"') csv += '"';
        csv += c;
    }
    csv += '"';
}

// The source column of each field, or none when unmapped.
std::vector<const std::string*> mapping_sources(const std::vector<ImportTargetField>& fields,
                                                const ColumnMapping& mapping) {
    std::vector<const std::string*> sources;
    for (const ImportTargetField& field : fields) {
        const std::string* column = mapping.find(field.key);
        sources.push_back(column == nullptr || column->empty() ? nullptr : column);
    }
    return sources;
}

// The mapped text: the field keys, then a line per row. cell_at(row, field)
// is asked only for mapped fields and gives none for a column the row lacks.
template <typename CellAt>
std::string mapping_write_csv(std::size_t row_count, const std::vector<ImportTargetField>& fields,
                              const std::vector<const std::string*>& sources, const CellAt& cell_at) {
    std::size_t size = 0;
    for (const ImportTargetField& field : fields) size += field.key.size() + 1;
    for (std::size_t row = 0; row < row_count; ++row) {
        size += fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (sources[i] == nullptr) continue;
            if (const auto cell = cell_at(row, i)) size += mapping_csv_value_size(*cell);
        }
    }
    std::string csv;
    csv.reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) csv += (i ? "," : "") + fields[i].key;
    for (std::size_t row = 0; row < row_count; ++row) {
        csv += '\n';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) csv += ',';
            if (sources[i] == nullptr) continue;
            if (const auto cell = cell_at(row, i)) mapping_append_csv_value(csv, *cell);
        }
    }
    return csv;
}

}  // namespace

const std::vector<std::string>& import_kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        for (const auto& [kind, fields] : mapping_catalogue()) names.push_back(kind);
        return names;
    }();
    return kinds;
}

const std::vector<ImportTargetField>* import_target_fields(std::string_view kind) {
    for (const auto& [name, fields] : mapping_catalogue()) {
        if (name == kind) return &fields;
    }
    return nullptr;
}

std::string normalize_import_column_name(std::string_view text) { return normalize_header(text); }

std::uint32_t score_source_column_match(const ImportTargetField& field, std::string_view column) {
    const std::string source = normalize_import_column_name(column);
    if (source.empty()) return 0;
    std::vector<const std::string*> candidates = {&field.key, &field.label};
    for (const std::string& alias : field.aliases) candidates.push_back(&alias);
    std::uint32_t best = 0;
    for (std::size_t j = 0; j < candidates.size(); ++j) {
        const std::string candidate = normalize_import_column_name(*candidates[j]);
        if (candidate.empty()) continue;
        const auto penalty = static_cast<std::uint32_t>(std::min<std::size_t>(j, 30));
        std::uint32_t score = 0;
        if (source == candidate) {
            score = 120 - penalty;
        } else if (source.size() > 4 && candidate.size() > 4) {
            if (source.starts_with(candidate) || source.ends_with(candidate) || candidate.starts_with(source)) {
                score = 70 - penalty;
            } else if (source.find(candidate) != std::string::npos || candidate.find(source) != std::string::npos) {
                score = 45 - penalty;
            }
        }
        best = std::max(best, score);
    }
    return best;
}

ColumnMapping build_auto_column_mapping(const std::vector<ImportTargetField>& fields,
                                        const std::vector<std::string>& columns) {
    ColumnMapping mapping;
    std::vector<std::string> used;
    for (const ImportTargetField& field : fields) {
        std::string best_column;
        std::uint32_t best_score = 0;
        for (const std::string& column : columns) {
            if (std::find(used.begin(), used.end(), column) != used.end()) continue;
            const std::uint32_t score = score_source_column_match(field, column);
            if (score > best_score) {
                best_score = score;
                best_column = column;
            }
        }
        mapping.set(field.key, best_column);
        if (!best_column.empty()) used.push_back(best_column);
    }
    return mapping;
}

std::vector<ImportTargetField> get_missing_required_mappings(const std::vector<ImportTargetField>& fields,
                                                             const ColumnMapping& mapping) {
    std::vector<ImportTargetField> missing;
    for (const ImportTargetField& field : fields) {
        const std::string* column = mapping.find(field.key);
        if (field.required && (column == nullptr || column->empty())) missing.push_back(field);
    }
    return missing;
}

std::string create_mapped_import_csv(const std::vector<ImportRow>& rows, const std::vector<ImportTargetField>& fields,
                                     const ColumnMapping& mapping) {
    const std::vector<const std::string*> sources = mapping_sources(fields, mapping);
    return mapping_write_csv(rows.size(), fields, sources,
                             [&](std::size_t row, std::size_t field) -> std::optional<std::string_view> {
                                 const std::string* cell = rows[row].find(*sources[field]);
                                 if (cell == nullptr) return std::nullopt;
                                 return std::string_view(*cell);
                             });
}

std::string create_mapped_table_csv(const ImportRows& rows, const std::vector<ImportTargetField>& fields,
                                    const ColumnMapping& mapping) {
    const std::vector<const std::string*> sources = mapping_sources(fields, mapping);
    // Each mapped field's key place, looked up once for the whole table.
    std::vector<std::size_t> places;
    for (const std::string* column : sources)
        places.push_back(column == nullptr ? ImportRowKeys::npos : rows.keys().position(*column));
    return mapping_write_csv(rows.size(), fields, sources,
                             [&](std::size_t row, std::size_t field) -> std::optional<std::string_view> {
                                 if (places[field] == ImportRowKeys::npos) return std::nullopt;
                                 return rows.cell(row, places[field]);
                             });
}

}  // namespace orvik_core::imports
