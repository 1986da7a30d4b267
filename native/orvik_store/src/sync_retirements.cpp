#include "orvik_store/sync_retirements.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "orvik_store/store.hpp"

namespace orvik_store::sync_retirements {
namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS sync_retired_records (\n"
    "        company_id TEXT NOT NULL,\n"
    "        table_name TEXT NOT NULL,\n"
    "        record_id TEXT NOT NULL,\n"
    "        PRIMARY KEY(company_id, table_name, record_id))";

struct Parent {
    std::string_view child;
    std::string_view table;
    std::string_view column;
};

constexpr std::array<Parent, 10> kParents = {{
    {"product_units", "products", "product_id"},
    {"product_images", "products", "product_id"},
    {"product_prices", "products", "product_id"},
    {"product_bom_components", "products", "assembly_product_id"},
    {"sales_order_lines", "sales_orders", "sales_order_id"},
    {"sales_quote_lines", "sales_quotes", "sales_quote_id"},
    {"purchase_order_lines", "purchase_orders", "purchase_order_id"},
    {"restaurant_order_lines", "restaurant_orders", "restaurant_order_id"},
    {"restaurant_kitchen_items", "restaurant_orders", "restaurant_order_id"},
    {"shipment_lines", "shipments", "shipment_id"},
}};

bool side_table_exists(store::Store& store) {
    auto& statement = store.connection().cached(
        "SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type='table' AND name='sync_retired_records')");
    statement.step();
    const bool exists = statement.column_int(0) != 0;
    statement.reset();
    return exists;
}

bool retired_in(store::Store& store, std::string_view table, std::string_view record_id) {
    auto& statement = store.connection().cached(
        "SELECT EXISTS(SELECT 1 FROM sync_retired_records WHERE company_id=?1 AND table_name=?2 AND "
        "record_id=?3)");
    statement.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    statement.step();
    const bool retired = statement.column_int(0) != 0;
    statement.reset();
    return retired;
}

const std::string* text_at(const nlohmann::json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    const auto found = row.find(key);
    if (found == row.end() || !found->is_string()) return nullptr;
    return found->get_ptr<const std::string*>();
}

}  // namespace

void ensure(store::Store& store) { store.connection().exec(kCreate); }

void record(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure(store);
    store.connection()
        .prepare("INSERT OR IGNORE INTO sync_retired_records(company_id,table_name,record_id) VALUES "
                 "(?1,?2,?3)")
        .bind(1, store.company_id())
        .bind(2, table)
        .bind(3, record_id)
        .execute();
}

bool is_retired(store::Store& store, std::string_view table, std::string_view record_id) {
    if (!side_table_exists(store)) return false;
    return retired_in(store, table, record_id);
}

std::optional<std::pair<std::string_view, std::string_view>> parent_for(std::string_view table) {
    for (const auto& parent : kParents)
        if (parent.child == table) return std::pair{parent.table, parent.column};
    return std::nullopt;
}

bool row_is_retired(store::Store& store, std::string_view table, const nlohmann::json& row) {
    if (const auto* id = text_at(row, "id"); id && is_retired(store, table, *id)) return true;
    if (const auto parent = parent_for(table)) {
        if (const auto* parent_id = text_at(row, parent->second);
            parent_id && is_retired(store, parent->first, *parent_id))
            return true;
    }
    if (table == "restaurant_kitchen_items") {
        if (const auto* line_id = text_at(row, "restaurant_order_line_id"))
            return is_retired(store, "restaurant_order_lines", *line_id);
    }
    return false;
}

}  // namespace orvik_store::sync_retirements
