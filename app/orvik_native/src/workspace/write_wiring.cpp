#include "orvik_native/workspace/write_wiring.hpp"

#include <algorithm>
#include <array>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_native::workspace {

namespace {
constexpr std::array<std::string_view, 29> kWriteWiringClientTables = {
    "products",
    "customers",
    "suppliers",
    "product_categories",
    "sales_orders",
    "sales_order_lines",
    "stock_movements",
    "customer_payments",
    "digital_receipt_deliveries",
    "pos_shifts",
    "cash_movements",
    "loyalty_accounts",
    "loyalty_transactions",
    "restaurant_areas",
    "restaurant_tables",
    "restaurant_table_states",
    "restaurant_orders",
    "restaurant_order_lines",
    "restaurant_kitchen_items",
    "reservations",
    "invoices",
    "time_entries",
    "sales_order_revisions",
    "audit_logs",
    "shift_stock_reports",
    "shift_stock_report_lines",
    "purchase_requisitions",
    "purchase_requisition_lines",
    "replenishment_command_receipts",
};
}  // namespace

WriteAccess accessOf(WriteWiring writes) {
    switch (writes) {
        case WriteWiring::DeviceSettingsWrites:
        case WriteWiring::CredentialWrites:
            return WriteAccess::localCredential;
        case WriteWiring::ActivationRecoveryWrites:
            return WriteAccess::activationRecovery;
        case WriteWiring::BusinessWrites:
            break;
    }
    return WriteAccess::businessData;
}

std::uint32_t coreAccess(WriteAccess access) {
    namespace core = orvik_bridge::api::workspace;
    switch (access) {
        case WriteAccess::localCredential:
            return core::kLocalCredential;
        // The core's app-audit access is exactly this: queued in the outbox,
        // not observed for the audit log, free of the business refusals.
        case WriteAccess::activationRecovery:
            return core::kAppAudit;
        case WriteAccess::businessData:
            break;
    }
    return core::kBusinessData;
}

bool clientWritable(std::string_view table) {
    return std::find(kWriteWiringClientTables.begin(), kWriteWiringClientTables.end(), table) !=
           kWriteWiringClientTables.end();
}

}  // namespace orvik_native::workspace
