#include "orvik_core/imports/import_preview.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "orvik_core/accounts/party_terms.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

using nlohmann::json;

std::string preview_cell(const ImportRow& row, std::string_view key) {
    const std::string* cell = row.find(key);
    return cell ? *cell : std::string();
}

// "{}" filled with the value, once.
std::string preview_fill(std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    const auto at = out.find("{}");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

json preview_days_json(const std::optional<std::int64_t>& days) { return days ? json(*days) : json(nullptr); }

// A plain decimal (sign, digits, a fraction, an exponent) filling the whole text.
std::optional<double> preview_decimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

double preview_discount(const ImportRow& row, std::uint64_t row_number, std::vector<ImportIssue>& issues) {
    const std::string* cell = row.find("defaultDiscountPercent");
    const std::string trimmed = cell ? text::trim_white_space(*cell) : std::string();
    if (trimmed.empty()) return 0.0;
    std::string_view rest = trimmed;
    if (rest.back() == '%') rest.remove_suffix(1);
    const std::optional<double> value = preview_decimal(text::trim_white_space(rest));
    if (value && std::isfinite(*value) && *value >= 0 && *value <= 100) return std::round(*value * 100) / 100 + 0.0;
    issues.push_back({row_number, "defaultDiscountPercent", "warning",
                      preview_fill("Default discount \"{}\" must be a percentage from 0 to 100. The row will import "
                                   "without a discount.",
                                   trimmed)});
    return 0.0;
}

// The name of a customer or supplier, with its error when missing.
std::string preview_required_name(const ImportRow& row, std::uint64_t row_number, std::string_view message,
                                  std::vector<ImportIssue>& issues) {
    std::string name = preview_cell(row, "name");
    if (name.empty()) issues.push_back({row_number, "name", "error", std::string(message)});
    return name;
}

template <typename Row, typename Build>
ImportPreview<Row> preview_rows(std::string_view csv, std::string entity, Build build) {
    ImportPreview<Row> preview;
    preview.entity = std::move(entity);
    // Rows are read one at a time: only the preview's own rows are kept, in
    // room sized once, since a doubling array would hold half again as much.
    preview.rows.reserve(count_import_rows(csv, true));
    std::uint64_t row_number = 2;
    for_each_import_row(csv, true,
                        [&](ImportRow&& row) { preview.rows.push_back(build(row, row_number++, preview.issues)); });
    return preview;
}

}  // namespace

bool operator==(const ImportIssue& a, const ImportIssue& b) {
    return a.row == b.row && a.field == b.field && a.severity == b.severity && a.message == b.message;
}

json ProductImportRow::to_json() const {
    return json{{"sku", sku},
                {"name", name},
                {"description", description},
                {"category", category},
                {"type", type},
                {"unit", unit},
                {"onHand", text::js_number_value(onHand)},
                {"reorderPoint", text::js_number_value(reorderPoint)},
                {"unitCost", text::js_number_value(unitCost)},
                {"unitPrice", text::js_number_value(unitPrice)},
                {"isActive", isActive}};
}

json CustomerImportRow::to_json() const {
    return json{{"name", name},
                {"contactName", contactName},
                {"phone", phone},
                {"email", email},
                {"billingAddress", billingAddress},
                {"status", status},
                {"creditLimit", text::js_number_value(creditLimit)},
                {"balance", text::js_number_value(balance)},
                {"paymentTermsDays", preview_days_json(paymentTermsDays)},
                {"defaultDiscountPercent", text::js_number_value(defaultDiscountPercent)},
                {"tin", tin},
                {"vrn", vrn}};
}

json SupplierImportRow::to_json() const {
    return json{{"name", name},
                {"contact", contact},
                {"phone", phone},
                {"email", email},
                {"address", address},
                {"status", status},
                {"outstanding", text::js_number_value(outstanding)},
                {"paymentTermsDays", preview_days_json(paymentTermsDays)}};
}

double cell_number(const std::string* cell) { return cell ? text::js_text_to_number(*cell, 0.0) : 0.0; }

std::optional<std::int64_t> read_terms_cell(const ImportRow& row, std::uint64_t row_number,
                                            std::vector<ImportIssue>& issues) {
    const std::string* cell = row.find("paymentTerms");
    const std::string trimmed = cell ? text::trim_white_space(*cell) : std::string();
    if (trimmed.empty()) return std::nullopt;
    const std::optional<std::int64_t> days = accounts::read_terms_days(trimmed);
    if (days && *days < 366) return days;
    issues.push_back({row_number, "paymentTerms", "warning",
                      preview_fill("Payment terms \"{}\" are not readable; write Net 30, 30 or Due on receipt. The row "
                                   "will import without terms.",
                                   trimmed)});
    return std::nullopt;
}

ImportPreview<ProductImportRow> preview_product_import(std::string_view csv) {
    return preview_rows<ProductImportRow>(csv, "products",
                                          [](const ImportRow& row, std::uint64_t n, std::vector<ImportIssue>& issues) {
                                              ProductImportRow out;
                                              out.sku = preview_cell(row, "sku");
                                              if (out.sku.empty())
                                                  issues.push_back({n, "sku", "error", "SKU is required."});
                                              if (const std::string* name = row.find("name")) {
                                                  out.name = *name;
                                              } else if (const std::string* description = row.find("description")) {
                                                  out.name = *description;
                                              } else {
                                                  out.name = out.sku;
                                              }
                                              out.description = preview_cell(row, "description");
                                              const std::string* category = row.find("category");
                                              out.category = category ? *category : "General";
                                              const std::string* unit = row.find("unit");
                                              out.unit = unit ? *unit : "each";
                                              out.onHand = cell_number(row.find("onHand"));
                                              out.reorderPoint = cell_number(row.find("reorderPoint"));
                                              out.unitCost = cell_number(row.find("unitCost"));
                                              out.unitPrice = cell_number(row.find("unitPrice"));
                                              return out;
                                          });
}

ImportPreview<CustomerImportRow> preview_customer_import(std::string_view csv) {
    return preview_rows<CustomerImportRow>(
        csv, "customers", [](const ImportRow& row, std::uint64_t n, std::vector<ImportIssue>& issues) {
            CustomerImportRow out;
            out.name = preview_required_name(row, n, "Customer name is required.", issues);
            out.contactName = preview_cell(row, "contactName");
            out.phone = preview_cell(row, "phone");
            out.email = preview_cell(row, "email");
            out.billingAddress = preview_cell(row, "billingAddress");
            out.creditLimit = cell_number(row.find("creditLimit"));
            out.balance = cell_number(row.find("balance"));
            out.paymentTermsDays = read_terms_cell(row, n, issues);
            out.defaultDiscountPercent = preview_discount(row, n, issues);
            out.tin = text::trim_white_space(preview_cell(row, "tin"));
            out.vrn = text::trim_white_space(preview_cell(row, "vrn"));
            return out;
        });
}

ImportPreview<SupplierImportRow> preview_supplier_import(std::string_view csv) {
    return preview_rows<SupplierImportRow>(
        csv, "suppliers", [](const ImportRow& row, std::uint64_t n, std::vector<ImportIssue>& issues) {
            SupplierImportRow out;
            out.name = preview_required_name(row, n, "Supplier name is required.", issues);
            out.contact = preview_cell(row, "contact");
            out.phone = preview_cell(row, "phone");
            out.email = preview_cell(row, "email");
            out.address = preview_cell(row, "address");
            out.outstanding = cell_number(row.find("outstanding"));
            out.paymentTermsDays = read_terms_cell(row, n, issues);
            return out;
        });
}

}  // namespace orvik_core::imports
