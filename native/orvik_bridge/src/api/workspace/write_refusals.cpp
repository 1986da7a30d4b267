#include "orvik_bridge/api/workspace/write_refusals.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::workspace {

namespace {

constexpr std::array<std::string_view, 29> kLanSeatTables = {
    "products",
    "product_categories",
    "customers",
    "suppliers",
    "sales_orders",
    "sales_order_lines",
    "sales_order_revisions",
    "invoices",
    "customer_payments",
    "digital_receipt_deliveries",
    "stock_movements",
    "pos_shifts",
    "cash_movements",
    "time_entries",
    "audit_logs",
    "loyalty_accounts",
    "loyalty_transactions",
    "restaurant_areas",
    "restaurant_tables",
    "restaurant_table_states",
    "restaurant_orders",
    "restaurant_order_lines",
    "restaurant_kitchen_items",
    "reservations",
    "shift_stock_reports",
    "shift_stock_report_lines",
    "purchase_requisitions",
    "purchase_requisition_lines",
    "replenishment_command_receipts",
};

}  // namespace

bool lan_seat_writable(std::string_view table) {
    return std::find(kLanSeatTables.begin(), kLanSeatTables.end(), table) != kLanSeatTables.end();
}

std::optional<std::string> business_write_refusal(orvik_store::store::Store& store,
                                                  const registry::WriteRefusalCell& cell) {
    if (orvik_store::quotes::authoring_blocked(store)) return std::string(kLegacyQueueReviewRequired);
    return cell.read([](const std::optional<std::string>& held) { return held; });
}

std::optional<std::string> lan_seat_refusal(bool lan_seat, std::string_view table, WriteAccess access) {
    if (access != kBusinessData || !lan_seat || lan_seat_writable(table)) return std::nullopt;
    return "LAN_HUB_MANAGED: " + std::string(table) + " is managed on the main device.";
}

std::optional<std::string> lan_invoice_refusal(registry::Open& open, std::string_view table, const nlohmann::json& row,
                                               WriteAccess access, bool deleting) {
    if (table != "invoices" || !open.lan_seat || access != kBusinessData) return std::nullopt;
    const std::optional<std::string> refuse = std::string(kLanInvoiceRefusal);
    if (deleting) return refuse;
    if (auto deleted = row.find("deleted_at"); deleted != row.end() && !deleted->is_null()) return refuse;
    auto id = row.find("id");
    if (id == row.end() || !id->is_string()) return refuse;
    const auto& id_text = id->get_ref<const std::string&>();
    constexpr std::string_view kSuffix = "-inv";
    if (id_text.size() <= kSuffix.size() || !id_text.ends_with(kSuffix)) return refuse;
    std::string order_id = id_text.substr(0, id_text.size() - kSuffix.size());
    if (auto linked = row.find("sales_order_id"); linked != row.end()) {
        if (!linked->is_string() || linked->get_ref<const std::string&>() != order_id) return refuse;
    }
    std::optional<nlohmann::json> order = open.store->entity("sales_orders").by_id(order_id);
    if (!order) return refuse;
    auto terms = order->find("terms");
    if (terms == order->end() || !terms->is_string()) return refuse;
    if (orvik_core::pos::is_pos_credit_sale(terms->get_ref<const std::string&>())) return std::nullopt;
    return refuse;
}

}  // namespace orvik_bridge::api::workspace
