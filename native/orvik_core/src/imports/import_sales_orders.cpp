#include "orvik_core/imports/import_sales_orders.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "imports/import_order_support.hpp"
#include "orvik_core/imports/import_dates.hpp"
#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

using order_support::add_issue;
using order_support::add_issue_front;
using order_support::fill;

std::string sales_saturated_integer_text(double value) {
    if (std::isnan(value)) return "0";
    if (value >= 9223372036854775807.0) return std::to_string(std::numeric_limits<std::int64_t>::max());
    if (value <= -9223372036854775808.0) return std::to_string(std::numeric_limits<std::int64_t>::min());
    return std::to_string(static_cast<std::int64_t>(value));
}

bool sales_status_valid(const std::string& status) {
    return status == "draft" || status == "open" || status == "fulfilled" || status == "cancelled";
}

struct SalesPendingLine {
    std::string description;
    std::string product_id;
    std::string sku;
    TypedNumber quantity;
    TypedNumber unit_price;
    std::uint64_t row = 0;
};

// The row with the largest positive total of an order.
struct SalesOrderTotal {
    std::string description;
    std::uint64_t row = 0;
    double total = 0.0;
};

struct SalesLineGroup {
    std::optional<std::uint64_t> first_negative_row;
    std::string description;
    std::string product_id;
    std::string sku;
    std::uint64_t row = 0;  // of its first line
    double net = 0.0;
    double returned = 0.0;
    double unit_price = 0.0;
};

const std::vector<std::string> kSalesNumberColumns{"number", "orderNumber", "salesOrderNumber"};
const std::vector<std::string> kSalesCustomerColumns{"customerId", "customer", "customerName", "customerEmail"};
const std::vector<std::string> kSalesProductColumns{"productId", "sku", "productSku"};
const std::vector<std::string> kSalesTotalColumns{"total",     "orderTotal", "salesOrderTotal", "subtotal",
                                                  "lineTotal", "amount",     "itemSubtotal"};

}  // namespace

std::string float_to_text(double value) {
    std::string text = text::js_number_to_string(value);
    const bool bare =
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; });
    return bare ? text + ".0" : text;
}

std::string TypedNumber::to_text() const {
    return is_integer ? sales_saturated_integer_text(value) : float_to_text(value);
}

TypedNumber TypedNumber::from_json(const nlohmann::json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned())
        return TypedNumber{static_cast<double>(value.get<std::int64_t>()), true};
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return TypedNumber{static_cast<double>(u),
                           u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())};
    }
    if (value.is_number_float()) return TypedNumber{value.get<double>(), false};
    return TypedNumber{};
}

std::string plain(double value) {
    if (!std::isnan(value) && value == std::round(value)) return sales_saturated_integer_text(value);
    return float_to_text(value);
}

CellNumber parse_cell(std::string_view text, TypedNumber fallback) {
    if (import_trim(text).empty()) return CellNumber{fallback, true};
    const std::optional<double> number = parse_standard_import_number(text, fallback.value);
    if (!number) return CellNumber{TypedNumber{0.0, false}, false};
    return CellNumber{TypedNumber{*number, false}, true};
}

std::string natural_key(std::string_view text) { return text::lower(text::trim_white_space(text)); }

std::string new_customer_placeholder_id(std::string_view name) { return "new:" + natural_key(name); }

std::optional<std::string> read_import_date_field(std::string_view field, std::vector<ImportIssue>& issues,
                                                  std::string_view cell, std::uint64_t row) {
    const std::string cleaned = clean_inflow_str(cell);
    if (cleaned.empty()) return std::nullopt;
    std::optional<std::string> date = normalize_import_date(cleaned);
    if (!date)
        add_issue(issues, row, std::string(field), "error",
                  "Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.");
    return date;
}

nlohmann::json ImportCreatedRecord::to_json() const {
    return nlohmann::json{{"name", name}, {"sku", sku ? nlohmann::json(*sku) : nlohmann::json(nullptr)}};
}

ImportProduct ImportProduct::from_json(const nlohmann::json& value) {
    ImportProduct product{order_support::text_member(value, "id"),
                          order_support::text_member(value, "sku"),
                          order_support::text_member(value, "name"),
                          {},
                          {}};
    if (value.is_object()) {
        if (auto it = value.find("unitPrice"); it != value.end()) product.unit_price = TypedNumber::from_json(*it);
        if (auto it = value.find("unitCost"); it != value.end()) product.unit_cost = TypedNumber::from_json(*it);
    }
    return product;
}

ImportCustomer ImportCustomer::from_json(const nlohmann::json& value) {
    return ImportCustomer{order_support::text_member(value, "id"), order_support::text_member(value, "name"),
                          order_support::text_member(value, "email")};
}

ImportExistingOrder ImportExistingOrder::from_json(const nlohmann::json& value) {
    return ImportExistingOrder{order_support::text_member(value, "id"), order_support::text_member(value, "number")};
}

namespace order_support {

nlohmann::json number_json(double value) {
    return std::isfinite(value) ? text::js_number_value(value) : nlohmann::json(nullptr);
}

nlohmann::json created_json(const std::vector<ImportCreatedRecord>& records) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& record : records) out.push_back(record.to_json());
    return out;
}

}  // namespace order_support

nlohmann::json SalesOrderImportLine::to_json() const {
    return nlohmann::json{{"description", description},
                          {"productId", product_id},
                          {"sku", sku},
                          {"quantity", order_support::number_json(quantity)},
                          {"unitPrice", order_support::number_json(unit_price)}};
}

nlohmann::json SalesOrderImportOrder::to_json() const {
    nlohmann::json out_lines = nlohmann::json::array();
    for (const auto& line : lines) out_lines.push_back(line.to_json());
    return nlohmann::json{
        {"customerId", customer_id},
        {"customerName", customer_name},
        {"date", date},
        {"number", number},
        {"remarks", remarks},
        {"salesRep", sales_rep},
        {"status", status},
        {"terms", terms},
        {"lines", std::move(out_lines)},
        {"autoCreatedCustomers", order_support::created_json(auto_created_customers)},
        {"autoCreatedProducts", order_support::created_json(auto_created_products)},
        {"matchedExistingId", matched_existing_id ? nlohmann::json(*matched_existing_id) : nlohmann::json(nullptr)},
        {"paid", order_support::number_json(paid)}};
}

std::size_t migration_product_record(ImportCreatedRecords& products) {
    const std::string key = natural_key(kSalesMigrationSku);
    if (!products.contains(key))
        products.set(key, ImportCreatedRecord{"Migration sales order line", std::string(kSalesMigrationSku)});
    const auto& entries = products.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == key) return i;
    return entries.size();
}

ImportPreview<SalesOrderImportOrder> preview_sales_order_import(
    std::string_view text, const std::vector<ImportProduct>& products, const std::vector<ImportCustomer>& customers,
    const std::vector<ImportExistingOrder>& existing_orders, bool allow_negative_stock, std::string_view default_date) {
    ImportPreview<SalesOrderImportOrder> preview;
    preview.entity = "sales_orders";
    auto& issues = preview.issues;

    text::InsertionOrderedMap<SalesOrderImportOrder> orders;
    text::InsertionOrderedMap<std::vector<SalesPendingLine>> pending;
    text::InsertionOrderedMap<SalesOrderTotal> totals;
    ImportCreatedRecords customers_to_create;
    ImportCreatedRecords products_to_create;
    std::size_t skipped = 0;

    const order_support::ProductLookup product_lookup(products);
    const order_support::PartyLookup<ImportCustomer> party_lookup(customers);
    const order_support::ExistingOrderLookup order_lookup(existing_orders);
    const ParsedImportTable table = parse_import_table(text, true);
    const order_support::ColumnReader read_number(table.columns, kSalesNumberColumns);
    const order_support::ColumnReader read_customer(table.columns, kSalesCustomerColumns);
    const order_support::ColumnReader read_product(table.columns, kSalesProductColumns);
    const order_support::ColumnReader read_quantity(table.columns, {"quantity", "qty"});
    const order_support::ColumnReader read_unit_price(table.columns, {"unitPrice", "price"});
    const order_support::ColumnReader read_total(table.columns, kSalesTotalColumns);
    const order_support::ColumnReader read_description(table.columns, {"description", "item", "productName"});
    const order_support::ColumnReader read_status(table.columns, {"status"});
    const order_support::ColumnReader read_customer_id(table.columns, {"customerId"});
    const order_support::ColumnReader read_customer_name(table.columns, {"customer", "customerName"});
    const order_support::ColumnReader read_customer_email(table.columns, {"customerEmail"});
    const order_support::ColumnReader read_date(table.columns, {"date"});
    const order_support::ColumnReader read_paid(table.columns, {"paid"});
    const order_support::ColumnReader read_remarks(table.columns, {"remarks", "note"});
    const order_support::ColumnReader read_sales_rep(table.columns, {"salesRep", "rep"});
    const order_support::ColumnReader read_terms(table.columns, {"terms"});
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        const ImportRow& row = table.rows[index];
        const std::uint64_t n = index + 2;
        const std::string number = read_number.read(row);
        const std::string key = number.empty() ? "row-" + std::to_string(n) : number;
        const std::string label = number.empty() ? "row " + std::to_string(n) : number;

        const std::string customer_text = read_customer.read(row);
        const ImportProduct* product = product_lookup.find(read_product.read(row));
        const CellNumber quantity = parse_cell(read_quantity.read(row), TypedNumber{1.0, true});

        TypedNumber unit_price{0.0, true};
        if (const std::string price_text = read_unit_price.read(row); !price_text.empty())
            unit_price = TypedNumber{parse_standard_import_number(price_text, 0.0).value_or(0.0), false};
        else if (product)
            unit_price = product->unit_price;

        const CellNumber total = parse_cell(read_total.read(row), TypedNumber{});
        const std::string description = read_description.read(row);
        if (total.read && total.number.value > 0.0) {
            const SalesOrderTotal* stored = totals.find(key);
            if (!stored || stored->total < total.number.value)
                totals.set(key, SalesOrderTotal{description.empty() ? "Migration line for " + label : description, n,
                                                total.number.value});
        }

        const std::string status = normalize_sales_order_status(read_status.read(row));
        const bool status_ok = sales_status_valid(status);
        const ImportExistingOrder* existing = order_lookup.find(number);

        if (customer_text.empty()) {
            add_issue(issues, n, "customer", "error", "Customer is required.");
            continue;
        }
        std::string customer_id, customer_name;
        if (const ImportCustomer* known = party_lookup.find(read_customer_id.read(row), read_customer_name.read(row),
                                                            read_customer_email.read(row))) {
            customer_id = known->id;
            customer_name = known->name;
        } else {
            const std::string customer_key = natural_key(customer_text);
            if (!customers_to_create.contains(customer_key))
                customers_to_create.set(customer_key, ImportCreatedRecord{customer_text, std::nullopt});
            customer_id = new_customer_placeholder_id(customer_text);
            customer_name = customer_text;
        }

        const bool migration = !product && total.read && total.number.value > 0.0;
        if (migration) migration_product_record(products_to_create);
        if (!product && !migration) {
            ++skipped;
            continue;
        }
        if (migration)
            add_issue(
                issues, n, "sku", "warning",
                fill("A migration sales line will be created for {} because no matching SKU was found.", {label}));
        if (quantity.read && quantity.number.value == 0.0)
            add_issue(issues, n, "quantity", "error", "Quantity must be non-zero.");
        if (!quantity.read) add_issue(issues, n, "quantity", "error", "Quantity must be a valid number.");
        if (!status_ok) add_issue(issues, n, "status", "error", "Status must be draft, open, fulfilled, or cancelled.");
        const std::optional<std::string> date = read_import_date_field("date", issues, read_date.read(row), n);

        if (!orders.contains(key)) {
            SalesOrderImportOrder order;
            order.customer_id = customer_id;
            order.customer_name = customer_name;
            order.date = date && !date->empty() ? *date : std::string(default_date);
            order.number = number;
            const std::string paid_text = read_paid.read(row);
            order.paid = paid_text.empty() ? 0.0 : parse_standard_import_number(paid_text, 0.0).value_or(0.0);
            order.remarks = read_remarks.read(row);
            order.sales_rep = read_sales_rep.read(row);
            order.status = status_ok ? status : "open";
            const std::string terms = read_terms.read(row);
            order.terms = terms.empty() ? "Due on receipt" : terms;
            if (existing) order.matched_existing_id = existing->id;
            orders.set(key, std::move(order));
        }
        const SalesOrderImportOrder& order = *orders.find(key);
        if (!order.customer_id.empty() && order.customer_id != customer_id)
            add_issue(issues, n, "customer", "error", "Rows with the same order number must use the same customer.");

        if (product) {
            pending[key].push_back(SalesPendingLine{description.empty() ? product->name : description, product->id,
                                                    product->sku, quantity.number, unit_price, n});
        } else {
            pending[key].push_back(SalesPendingLine{description.empty() ? "Migration line for " + label : description,
                                                    std::string(kSalesMigrationSku), std::string(kSalesMigrationSku),
                                                    TypedNumber{1.0, true}, TypedNumber{total.number.value, false}, n});
        }
    }

    if (skipped > 0)
        add_issue_front(issues, 1, "sku", "warning",
                        fill("{} {} with blank or unmatched SKUs will be skipped.",
                             {std::to_string(skipped), skipped == 1 ? "row" : "rows"}));
    const std::vector<std::int64_t> errored = order_support::errored_rows(issues);

    for (auto& [key, order] : orders.entries()) {
        text::InsertionOrderedMap<SalesLineGroup> groups;
        if (const auto* lines = pending.find(key)) {
            for (const auto& line : *lines) {
                if (order_support::row_has_error(errored, line.row)) continue;
                const std::string merge_key =
                    line.product_id + " " + line.sku + " " + line.unit_price.to_text() + " " + line.description;
                if (!groups.contains(merge_key))
                    groups.set(merge_key, SalesLineGroup{std::nullopt, line.description, line.product_id, line.sku,
                                                         line.row, 0.0, 0.0, line.unit_price.value});
                SalesLineGroup& group = *groups.find(merge_key);
                group.net += line.quantity.value;
                if (line.quantity.value < 0.0) {
                    group.returned += std::fabs(line.quantity.value);
                    if (!group.first_negative_row) group.first_negative_row = line.row;
                }
            }
        }
        std::vector<SalesLineGroup> ordered;
        for (const auto& [merge_key, group] : groups) ordered.push_back(group);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const SalesLineGroup& a, const SalesLineGroup& b) { return a.row < b.row; });

        const std::string order_label = order.number.empty() ? "row" : order.number;
        for (const auto& group : ordered) {
            const double net = std::fabs(group.net) < 1e-6 ? 0.0 : group.net;
            const std::uint64_t negative_row = group.first_negative_row.value_or(group.row);
            if (net < 0.0 && allow_negative_stock) {
                add_issue(issues, negative_row, "quantity", "warning",
                          fill("Sales order {} has a negative net quantity of {} {}. It will be imported as a "
                               "negative-stock sale because negative stock is allowed.",
                               {order_label, plain(std::fabs(net)), group.sku}));
                order.lines.push_back(
                    SalesOrderImportLine{group.description, group.product_id, group.sku, net, group.unit_price});
            } else if (net < 0.0) {
                add_issue(issues, negative_row, "quantity", "error",
                          fill("Sales order {} returns {} {} but only sells {}.",
                               {order_label, plain(group.returned), group.sku, plain(group.returned + net)}));
            } else if (net > 0.0) {
                order.lines.push_back(
                    SalesOrderImportLine{group.description, group.product_id, group.sku, net, group.unit_price});
            }
        }

        if (order.lines.empty()) {
            if (const SalesOrderTotal* stored = totals.find(key)) {
                migration_product_record(products_to_create);
                order.lines.push_back(SalesOrderImportLine{stored->description, std::string(kSalesMigrationSku),
                                                           std::string(kSalesMigrationSku), 1.0, stored->total});
                const std::string named = order.number.empty() ? "row " + std::to_string(stored->row) : order.number;
                add_issue(issues, stored->row, "lines", "warning",
                          fill("A migration sales line will be created for {} because the order has a total "
                               "but no importable line items.",
                               {named}));
            } else {
                add_issue(issues, 1, "lines", "error", "Each sales order needs at least one line.");
            }
        }
    }

    const std::vector<ImportCreatedRecord> new_customers = order_support::created_list(customers_to_create);
    const std::vector<ImportCreatedRecord> new_products = order_support::created_list(products_to_create);
    for (auto& [key, order] : orders.entries()) {
        order.auto_created_customers = new_customers;
        order.auto_created_products = new_products;
        preview.rows.push_back(std::move(order));
    }
    if (!new_customers.empty())
        add_issue_front(issues, 1, "customer", "warning",
                        fill("{} missing {} be created from the sales order import.",
                             {std::to_string(new_customers.size()),
                              new_customers.size() == 1 ? "customer will" : "customers will"}));
    if (!new_products.empty())
        add_issue_front(
            issues, 1, "sku", "warning",
            fill("{} migration {} be created for sales order totals without matching line items.",
                 {std::to_string(new_products.size()), new_products.size() == 1 ? "product will" : "products will"}));
    return preview;
}

}  // namespace orvik_core::imports
