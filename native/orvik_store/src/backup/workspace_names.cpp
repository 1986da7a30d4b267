#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::backup {

using nlohmann::json;

const std::array<DumpTable, 49> kDumpTables = {{
    {"locations", "locations"},
    {"sublocations", "sublocations"},
    {"productCategories", "product_categories"},
    {"taxCodes", "tax_codes"},
    {"products", "products"},
    {"productBomComponents", "product_bom_components"},
    {"productUnits", "product_units"},
    {"priceLevels", "price_levels"},
    {"productPrices", "product_prices"},
    {"customers", "customers"},
    {"suppliers", "suppliers"},
    {"salesQuotes", "sales_quotes"},
    {"salesOrders", "sales_orders"},
    {"purchaseOrders", "purchase_orders"},
    {"invoices", "invoices"},
    {"customerPayments", "customer_payments"},
    {"digitalReceiptDeliveries", "digital_receipt_deliveries"},
    {"posApprovalRequests", "pos_approval_requests"},
    {"approvalPolicies", "approval_policies"},
    {"operationAuthorities", "operation_authorities"},
    {"supplierPayments", "supplier_payments"},
    {"stockMovements", "stock_movements"},
    {"inventoryBalances", "inventory_balances"},
    {"restaurantAreas", "restaurant_areas"},
    {"restaurantTables", "restaurant_tables"},
    {"restaurantTableStates", "restaurant_table_states"},
    {"restaurantOrders", "restaurant_orders"},
    {"restaurantKitchenItems", "restaurant_kitchen_items"},
    {"reservations", "reservations"},
    {"posShifts", "pos_shifts"},
    {"cashMovements", "cash_movements"},
    {"timeEntries", "time_entries"},
    {"shipments", "shipments"},
    {"salesOrderRevisions", "sales_order_revisions"},
    {"loyaltyAccounts", "loyalty_accounts"},
    {"loyaltyTransactions", "loyalty_transactions"},
    {"productImages", "product_images"},
    {"auditLogs", "audit_logs"},
    {"expenseCategories", "expense_categories"},
    {"expenses", "expenses"},
    {"expensePayments", "expense_payments"},
    {"expenseEvidence", "expense_evidence"},
    {"expenseCommandReceipts", "expense_command_receipts"},
    {"shiftStockReports", "shift_stock_reports"},
    {"shiftStockReportLines", "shift_stock_report_lines"},
    {"purchaseRequisitions", "purchase_requisitions"},
    {"purchaseRequisitionLines", "purchase_requisition_lines"},
    {"replenishmentCommandReceipts", "replenishment_command_receipts"},
    {"backofficeOperationReceipts", "backoffice_operation_receipts"},
}};

const std::array<LineTarget, 4> kLineTargets = {{
    {"salesOrders", "sales_order_lines", "sales_order_id"},
    {"salesQuotes", "sales_quote_lines", "sales_quote_id"},
    {"purchaseOrders", "purchase_order_lines", "purchase_order_id"},
    {"restaurantOrders", "restaurant_order_lines", "restaurant_order_id"},
}};

json camel_row(const json& row) {
    json out = json::object();
    if (!row.is_object()) return out;
    for (const auto& [name, value] : row.items()) out[camel_case(name)] = value;
    return out;
}

void rename(json& row, bool towards_store) {
    static constexpr std::pair<const char*, const char*> kPairs[] = {{"unitCost", "unitPrice"},
                                                                     {"received", "receivedQuantity"}};
    if (!row.is_object()) return;
    for (const auto& [dump_name, store_name] : kPairs) {
        if (towards_store) {
            const auto found = row.find(dump_name);
            if (found == row.end()) continue;
            json value = std::move(*found);
            row.erase(found);
            row[store_name] = std::move(value);
        } else {
            json value;
            const auto found = row.find(store_name);
            if (found != row.end()) {
                value = std::move(*found);
                row.erase(found);
            }
            row[dump_name] = std::move(value);
        }
    }
}

std::optional<std::pair<std::string_view, std::string_view>> line_target(std::string_view key) {
    for (const auto& target : kLineTargets) {
        if (target.key == key) return std::make_pair(target.line_table, target.parent_column);
    }
    return std::nullopt;
}

const schema::TableSpec& schema_table(std::string_view table) {
    const schema::TableSpec* found = schema::table(table);
    if (found == nullptr) throw store::StoreError::unknown_table(std::string(table));
    return *found;
}

json json_object(const std::optional<json>& value) {
    if (!value) return json::object();
    if (value->is_object()) return *value;
    if (!value->is_string()) return json::object();
    const std::string& text = value->get_ref<const std::string&>();
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return json::object();
    try {
        json parsed = orvik_common::json::parse(text);
        if (parsed.is_object()) return parsed;
    } catch (const orvik_common::json::ParseError&) {
    }
    return json::object();
}

json scrub_cloud_secrets(const json& settings) {
    json cleaned = settings;
    if (!cleaned.is_object()) return cleaned;
    const auto sync = cleaned.find("sync");
    if (sync != cleaned.end() && sync->is_object()) {
        sync->erase("token");
        sync->erase("refreshToken");
    }
    return cleaned;
}

std::string backup_id(std::uint64_t created_at_ms) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[created_at_ms % 36]);
        created_at_ms /= 36;
    } while (created_at_ms != 0);
    return "backup-" + digits;
}

}  // namespace orvik_store::backup
