#include "orvik_store/outbox/sync_retirements.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::outbox {

using orvik_common::json::Fields;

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

bool side_table_exists(store::Store& store) { return store.connection().table_exists("sync_retired_records"); }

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

constexpr const char* kInvalidHubHistory = "Invalid hub retirement history";

std::string enforce_sql(std::string_view table) {
    const std::string name(table);
    std::string extra;
    if (const auto parent = parent_for(table)) {
        extra += " OR EXISTS(SELECT 1 FROM sync_retired_records r WHERE r.company_id=?1 AND r.table_name='" +
                 std::string(parent->first) + "' AND r.record_id=\"" + name + "\".\"" + std::string(parent->second) +
                 "\")";
    }
    if (table == "restaurant_kitchen_items") {
        extra +=
            " OR EXISTS(SELECT 1 FROM sync_retired_records r WHERE r.company_id=?1 AND "
            "r.table_name='restaurant_order_lines' AND "
            "r.record_id=restaurant_kitchen_items.restaurant_order_line_id)";
    }
    return "UPDATE \"" + name +
           "\" SET deleted_at=COALESCE(deleted_at,'1970-01-01T00:00:00.000Z') WHERE company_id=?1 AND "
           "deleted_at IS NULL AND (EXISTS(SELECT 1 FROM sync_retired_records r WHERE r.company_id=?1 AND "
           "r.table_name=?2 AND r.record_id=\"" +
           name + "\".id)" + extra + ")";
}

void strip_retired_shipment_lines(store::Store& store) {
    std::vector<std::pair<std::string, std::string>> shipments;
    {
        auto statement = store.connection().prepare("SELECT id, lines FROM shipments WHERE company_id=?1");
        statement.bind(1, store.company_id());
        while (statement.step()) {
            if (statement.is_null(1)) continue;  // no lines text: nothing to strip
            shipments.emplace_back(statement.column_text(0), statement.column_text(1));
        }
    }
    for (const auto& [id, text] : shipments) {
        const auto lines = nlohmann::json::parse(text, nullptr, false);
        if (lines.is_discarded() || !lines.is_array()) continue;
        auto kept = nlohmann::json::array();
        bool dropped = false;
        for (const auto& line : lines) {
            const auto* line_id = Fields(line).find_text("id");
            if (line_id != nullptr && retired_in(store, "shipment_lines", *line_id)) {
                dropped = true;
                continue;
            }
            kept.push_back(line);
        }
        if (!dropped) continue;
        store.connection()
            .prepare("UPDATE shipments SET lines=?1 WHERE id=?2")
            .bind(1, orvik_common::json::write_json(kept))
            .bind(2, id)
            .execute();
        store.note_change("shipments");
    }
}

bool non_empty_text(const nlohmann::json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

}  // namespace

void ensure_retirements(store::Store& store) { store.connection().exec(kCreate); }

void record_retirement(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure_retirements(store);
    store.connection()
        .prepare(
            "INSERT OR IGNORE INTO sync_retired_records(company_id,table_name,record_id) VALUES "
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

bool retires_through_links(std::string_view table) {
    return parent_for(table).has_value() || table == "restaurant_kitchen_items";
}

bool row_is_retired(store::Store& store, std::string_view table, const nlohmann::json& row) {
    if (const auto* id = Fields(row).find_text("id"); id && is_retired(store, table, *id)) return true;
    if (const auto parent = parent_for(table)) {
        if (const auto* parent_id = Fields(row).find_text(parent->second);
            parent_id && is_retired(store, parent->first, *parent_id))
            return true;
    }
    if (table == "restaurant_kitchen_items") {
        if (const auto* line_id = Fields(row).find_text("restaurant_order_line_id"))
            return is_retired(store, "restaurant_order_lines", *line_id);
    }
    return false;
}

void enforce_retirements(store::Store& store) {
    if (!side_table_exists(store)) return;
    for (const auto& table : schema::tables()) {
        if (table.column("deleted_at") == nullptr || table.column("company_id") == nullptr) continue;
        auto& statement = store.connection().cached(enforce_sql(table.name));
        statement.bind(1, store.company_id()).bind(2, table.name);
        const int changed = statement.execute();
        statement.reset();
        if (changed > 0) store.note_change(table.name);
    }
    strip_retired_shipment_lines(store);
}

std::string retirements_revision(store::Store& store) {
    ensure_retirements(store);
    auto statement = store.connection().prepare("SELECT count(*) FROM sync_retired_records WHERE company_id=?1");
    statement.bind(1, store.company_id());
    const std::int64_t count = statement.step() ? statement.column_int(0) : 0;
    return "retirements:" + std::to_string(count);
}

nlohmann::json retirements_snapshot(store::Store& store) {
    ensure_retirements(store);
    auto statement = store.connection().prepare(
        "SELECT table_name,record_id FROM sync_retired_records WHERE company_id=?1 ORDER BY table_name,record_id");
    statement.bind(1, store.company_id());
    auto records = nlohmann::json::array();
    while (statement.step())
        records.push_back({{"tableName", statement.column_text(0)}, {"recordId", statement.column_text(1)}});
    return {{"version", 1}, {"companyId", store.company_id()}, {"records", std::move(records)}};
}

void merge_hub_retirements(store::Store& store, const nlohmann::json& document) {
    const auto invalid = [] { return store::StoreError::replication(kInvalidHubHistory); };
    if (sqlite3_get_autocommit(store.connection().handle()) != 0) throw invalid();
    if (!document.is_object()) throw invalid();
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() != 1)
        throw invalid();
    const auto company = document.find("companyId");
    if (company == document.end() || !company->is_string() ||
        company->get_ref<const std::string&>() != store.company_id())
        throw invalid();
    const auto records = document.find("records");
    if (records == document.end() || !records->is_array()) throw invalid();
    for (const auto& element : *records) {
        if (!element.is_object()) throw invalid();
        const auto table = element.find("tableName");
        const auto id = element.find("recordId");
        if (table == element.end() || id == element.end() || !non_empty_text(*table) || !non_empty_text(*id))
            throw invalid();
        record_retirement(store, table->get_ref<const std::string&>(), id->get_ref<const std::string&>());
    }
    enforce_retirements(store);
}

}  // namespace orvik_store::outbox
