#include "orvik_core/imports/import_purchase_orders.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "imports/import_order_support.hpp"
#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_parsing.hpp"

namespace orvik_core::imports {
namespace {

using order_support::add_issue;
using order_support::add_issue_front;
using order_support::fill;

bool purchase_status_valid(const std::string& status) {
    return status == "draft" || status == "sent" || status == "partial" || status == "received" ||
           status == "cancelled";
}

struct PurchasePendingLine {
    std::string description;
    std::string product_id;
    std::string sku;
    TypedNumber unit_cost;
    double quantity = 0.0;
    double received = 0.0;
    std::uint64_t row = 0;
};

// The row with the largest positive total of an order.
struct PurchaseOrderTotal {
    std::string description;
    double received = 0.0;  // 1 when that row's status was "received"
    std::uint64_t row = 0;
    double total = 0.0;
};

struct PurchaseLineGroup {
    std::optional<std::uint64_t> first_negative_row;
    std::string description;
    std::string product_id;
    std::string sku;
    std::uint64_t row = 0;  // of its first line
    double net = 0.0;
    double received = 0.0;
    double returned = 0.0;
    double unit_cost = 0.0;
};

void purchase_migration_product(ImportCreatedRecords& products) {
    const std::string key = natural_key(kPurchaseMigrationSku);
    if (!products.contains(key))
        products.set(key, ImportCreatedRecord{"Migration purchase order line", std::string(kPurchaseMigrationSku)});
}

const std::vector<std::string> kPurchaseNumberColumns{"number", "orderNumber", "purchaseOrderNumber"};
const std::vector<std::string> kPurchaseSupplierColumns{"supplierId", "supplier", "supplierName", "supplierEmail"};
const std::vector<std::string> kPurchaseProductColumns{"productId", "sku", "productSku"};
const std::vector<std::string> kPurchaseTotalColumns{"total",     "orderTotal", "purchaseOrderTotal", "subtotal",
                                                     "lineTotal", "amount",     "itemSubtotal"};

}  // namespace

std::string normalize_purchase_order_status(std::string_view status) {
    std::string token = normalize_status_token(status);
    if (token.empty() || token == "open" || token == "started" || token == "unfulfilled") return "sent";
    if (token == "complete" || token == "completed" || token == "fulfilled") return "received";
    if (token == "canceled") return "cancelled";
    return token;
}

ImportSupplier ImportSupplier::from_json(const nlohmann::json& value) {
    return ImportSupplier{order_support::text_member(value, "id"), order_support::text_member(value, "name"),
                          order_support::text_member(value, "email")};
}

nlohmann::json PurchaseOrderImportLine::to_json() const {
    return nlohmann::json{{"description", description},
                          {"productId", product_id},
                          {"sku", sku},
                          {"quantity", order_support::number_json(quantity)},
                          {"received", order_support::number_json(received)},
                          {"unitCost", order_support::number_json(unit_cost)}};
}

nlohmann::json PurchaseOrderImportOrder::to_json() const {
    nlohmann::json out_lines = nlohmann::json::array();
    for (const auto& line : lines) out_lines.push_back(line.to_json());
    return nlohmann::json{
        {"supplierId", supplier_id},
        {"supplierName", supplier_name},
        {"date", date},
        {"expectedDate", expected_date},
        {"number", number},
        {"remarks", remarks},
        {"status", status},
        {"lines", std::move(out_lines)},
        {"autoCreatedProducts", order_support::created_json(auto_created_products)},
        {"matchedExistingId", matched_existing_id ? nlohmann::json(*matched_existing_id) : nlohmann::json(nullptr)},
        {"paid", order_support::number_json(paid)}};
}

ImportPreview<PurchaseOrderImportOrder> preview_purchase_order_import(
    std::string_view text, const std::vector<ImportProduct>& products, const std::vector<ImportSupplier>& suppliers,
    const std::vector<ImportExistingOrder>& existing_orders, bool allow_negative_stock, std::string_view default_date) {
    ImportPreview<PurchaseOrderImportOrder> preview;
    preview.entity = "purchase_orders";
    auto& issues = preview.issues;

    text::InsertionOrderedMap<PurchaseOrderImportOrder> orders;
    text::InsertionOrderedMap<std::vector<PurchasePendingLine>> pending;
    text::InsertionOrderedMap<PurchaseOrderTotal> totals;
    ImportCreatedRecords products_to_create;
    std::size_t skipped = 0;

    const order_support::ProductLookup product_lookup(products);
    const order_support::PartyLookup<ImportSupplier> party_lookup(suppliers);
    const order_support::ExistingOrderLookup order_lookup(existing_orders);
    const ParsedImportTable table = parse_import_table(text, true);
    const order_support::ColumnReader read_number(table.columns, kPurchaseNumberColumns);
    const order_support::ColumnReader read_supplier(table.columns, kPurchaseSupplierColumns);
    const order_support::ColumnReader read_supplier_id(table.columns, {"supplierId"});
    const order_support::ColumnReader read_supplier_name(table.columns, {"supplier", "supplierName"});
    const order_support::ColumnReader read_supplier_email(table.columns, {"supplierEmail"});
    const order_support::ColumnReader read_product(table.columns, kPurchaseProductColumns);
    const order_support::ColumnReader read_quantity(table.columns, {"quantity", "qty"});
    const order_support::ColumnReader read_received(table.columns, {"received"});
    const order_support::ColumnReader read_unit_cost(table.columns, {"unitCost", "cost"});
    const order_support::ColumnReader read_total(table.columns, kPurchaseTotalColumns);
    const order_support::ColumnReader read_status(table.columns, {"status"});
    const order_support::ColumnReader read_description(table.columns, {"description", "item", "productName"});
    const order_support::ColumnReader read_date(table.columns, {"date"});
    const order_support::ColumnReader read_expected_date(table.columns, {"expectedDate", "dueDate"});
    const order_support::ColumnReader read_paid(table.columns, {"paid"});
    const order_support::ColumnReader read_remarks(table.columns, {"remarks", "note"});
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        const ImportRow& row = table.rows[index];
        const std::uint64_t n = index + 2;
        const std::string number = read_number.read(row);
        const std::string key = number.empty() ? "row-" + std::to_string(n) : number;
        const std::string label = number.empty() ? "row " + std::to_string(n) : number;

        const std::string supplier_text = read_supplier.read(row);
        const ImportSupplier* supplier =
            party_lookup.find(read_supplier_id.read(row), read_supplier_name.read(row), read_supplier_email.read(row));
        const ImportProduct* product = product_lookup.find(read_product.read(row));
        const CellNumber quantity = parse_cell(read_quantity.read(row), TypedNumber{1.0, true});
        const std::string received_text = read_received.read(row);
        const CellNumber received = parse_cell(received_text, TypedNumber{});

        TypedNumber unit_cost{0.0, true};
        if (const std::string cost_text = read_unit_cost.read(row); !cost_text.empty())
            unit_cost = TypedNumber{parse_standard_import_number(cost_text, 0.0).value_or(0.0), false};
        else if (product)
            unit_cost = product->unit_cost;

        const CellNumber total = parse_cell(read_total.read(row), TypedNumber{});
        const std::string status = normalize_purchase_order_status(read_status.read(row));
        const bool status_ok = purchase_status_valid(status);
        const bool counts_received = status == "received";
        const std::string description = read_description.read(row);

        if (total.read && total.number.value > 0.0) {
            const PurchaseOrderTotal* stored = totals.find(key);
            if (!stored || stored->total < total.number.value)
                totals.set(key, PurchaseOrderTotal{description.empty() ? "Migration line for " + label : description,
                                                   counts_received ? 1.0 : 0.0, n, total.number.value});
        }
        const ImportExistingOrder* existing = order_lookup.find(number);

        if (!supplier_text.empty() && !supplier)
            add_issue(issues, n, "supplier", "error", fill("{} does not match an existing supplier.", {supplier_text}));
        if (supplier_text.empty()) add_issue(issues, n, "supplier", "error", "Supplier is required.");

        const bool migration = !product && total.read && total.number.value > 0.0;
        if (migration) {
            purchase_migration_product(products_to_create);
            add_issue(
                issues, n, "sku", "warning",
                fill("A migration purchase line will be created for {} because no matching SKU was found.", {label}));
        } else if (!product) {
            ++skipped;
            continue;
        }
        if (quantity.read && quantity.number.value == 0.0)
            add_issue(issues, n, "quantity", "error", "Quantity must be non-zero.");
        if (!quantity.read) add_issue(issues, n, "quantity", "error", "Quantity must be a valid number.");
        if (!received.read) add_issue(issues, n, "received", "error", "Received quantity must be a valid number.");
        if (!status_ok)
            add_issue(issues, n, "status", "error", "Status must be draft, sent, partial, received, or cancelled.");

        const std::string date_text = read_date.read(row);
        const std::optional<std::string> date = read_import_date_field("date", issues, date_text, n);
        // A blank expected date would read the order date again; its value is
        // the order date's, so it is taken without reporting a bad date twice.
        const std::string expected_text = read_expected_date.read(row);
        const std::optional<std::string> expected =
            expected_text.empty() ? date : read_import_date_field("expectedDate", issues, expected_text, n);

        if (!orders.contains(key)) {
            PurchaseOrderImportOrder order;
            order.supplier_id = supplier ? supplier->id : std::string();
            order.supplier_name = supplier ? supplier->name : supplier_text;
            const bool dated = date && !date->empty();
            order.date = dated ? *date : std::string(default_date);
            order.expected_date = expected && !expected->empty() ? *expected : order.date;
            order.number = number;
            const std::string paid_text = read_paid.read(row);
            order.paid = paid_text.empty() ? 0.0 : parse_standard_import_number(paid_text, 0.0).value_or(0.0);
            order.remarks = read_remarks.read(row);
            order.status = status_ok ? status : "sent";
            if (existing) order.matched_existing_id = existing->id;
            orders.set(key, std::move(order));
        }
        const PurchaseOrderImportOrder& order = *orders.find(key);
        if (!order.supplier_id.empty() && supplier && supplier->id != order.supplier_id)
            add_issue(issues, n, "supplier", "error", "Rows with the same order number must use the same supplier.");

        if (product) {
            const double line_received =
                !received_text.empty() ? received.number.value : (counts_received ? quantity.number.value : 0.0);
            pending[key].push_back(PurchasePendingLine{description.empty() ? product->name : description, product->id,
                                                       product->sku, unit_cost, quantity.number.value, line_received,
                                                       n});
        } else {
            pending[key].push_back(
                PurchasePendingLine{description.empty() ? "Migration line for " + label : description,
                                    std::string(kPurchaseMigrationSku), std::string(kPurchaseMigrationSku),
                                    TypedNumber{total.number.value, false}, 1.0, counts_received ? 1.0 : 0.0, n});
        }
    }

    if (skipped > 0)
        add_issue_front(issues, 1, "sku", "warning",
                        fill("{} {} with blank or unmatched SKUs will be skipped.",
                             {std::to_string(skipped), skipped == 1 ? "row" : "rows"}));
    const std::vector<std::int64_t> errored = order_support::errored_rows(issues);

    for (auto& [key, order] : orders.entries()) {
        text::InsertionOrderedMap<PurchaseLineGroup> groups;
        if (const auto* lines = pending.find(key)) {
            for (const auto& line : *lines) {
                if (order_support::row_has_error(errored, line.row)) continue;
                const std::string merge_key =
                    line.product_id + " " + line.sku + " " + line.unit_cost.to_text() + " " + line.description;
                if (!groups.contains(merge_key))
                    groups.set(merge_key, PurchaseLineGroup{std::nullopt, line.description, line.product_id, line.sku,
                                                            line.row, 0.0, 0.0, 0.0, line.unit_cost.value});
                PurchaseLineGroup& group = *groups.find(merge_key);
                group.net += line.quantity;
                group.received += line.received;
                if (line.quantity < 0.0) {
                    group.returned += std::fabs(line.quantity);
                    if (!group.first_negative_row) group.first_negative_row = line.row;
                }
            }
        }
        std::vector<PurchaseLineGroup> ordered;
        for (const auto& [merge_key, group] : groups) ordered.push_back(group);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const PurchaseLineGroup& a, const PurchaseLineGroup& b) { return a.row < b.row; });

        const std::string order_label = order.number.empty() ? "row" : order.number;
        for (const auto& group : ordered) {
            const double net = std::fabs(group.net) < 1e-6 ? 0.0 : group.net;
            const std::uint64_t negative_row = group.first_negative_row.value_or(group.row);
            if (net < 0.0 && allow_negative_stock) {
                add_issue(issues, negative_row, "quantity", "warning",
                          fill("Purchase order {} has a negative net quantity of {} {}. It will be imported as a "
                               "negative-stock receipt because negative stock is allowed.",
                               {order_label, plain(std::fabs(net)), group.sku}));
                order.lines.push_back(
                    PurchaseOrderImportLine{group.description, group.product_id, group.sku, net, net, group.unit_cost});
            } else if (net < 0.0) {
                add_issue(issues, negative_row, "quantity", "error",
                          fill("Purchase order {} returns {} {} but only orders {}.",
                               {order_label, plain(group.returned), group.sku, plain(group.returned + net)}));
            } else if (net > 0.0) {
                if (group.received > net)
                    add_issue(issues, group.row, "received", "warning",
                              "Received quantity exceeded ordered quantity after netting and was capped.");
                order.lines.push_back(PurchaseOrderImportLine{group.description, group.product_id, group.sku, net,
                                                              std::clamp(group.received, 0.0, net), group.unit_cost});
            }
        }

        if (order.lines.empty()) {
            if (const PurchaseOrderTotal* stored = totals.find(key)) {
                purchase_migration_product(products_to_create);
                order.lines.push_back(PurchaseOrderImportLine{stored->description, std::string(kPurchaseMigrationSku),
                                                              std::string(kPurchaseMigrationSku), 1.0, stored->received,
                                                              stored->total});
                const std::string named = order.number.empty() ? "row " + std::to_string(stored->row) : order.number;
                add_issue(issues, stored->row, "lines", "warning",
                          fill("A migration purchase line will be created for {} because the order has a total but "
                               "no importable line items.",
                               {named}));
            } else {
                add_issue(issues, 1, "lines", "error", "Each purchase order needs at least one line.");
            }
        }
    }

    const std::vector<ImportCreatedRecord> new_products = order_support::created_list(products_to_create);
    for (auto& [key, order] : orders.entries()) {
        order.auto_created_products = new_products;
        preview.rows.push_back(std::move(order));
    }
    if (!new_products.empty())
        add_issue_front(
            issues, 1, "sku", "warning",
            fill("{} migration {} be created for purchase order totals without matching line items.",
                 {std::to_string(new_products.size()), new_products.size() == 1 ? "product will" : "products will"}));
    return preview;
}

}  // namespace orvik_core::imports
