#include "orvik_store/causal_fields/projection.hpp"

#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_store::causal_fields {

namespace {

using nlohmann::json;

sqlite::Value projected(const json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return static_cast<std::int64_t>(value.get<bool>() ? 1 : 0);
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw store::StoreError::replication("Invalid projection");
}

const schema::TableSpec& table_spec(std::string_view table) {
    const schema::TableSpec* desc = schema::table(table);
    if (desc == nullptr) throw store::StoreError::unknown_table(std::string(table));
    return *desc;
}

}  // namespace

void reproject_for(store::Store& store, std::string_view table, std::string_view record_id) {
    if (outbox::is_retired(store, table, record_id)) return;
    for (const std::string& field : fields(table)) {
        auto winner = graph_for(store, table, record_id, field, false).winner();
        if (!winner) continue;
        for (const auto& [column, value] : expand(table, field, winner->value)) {
            const sqlite::Value sql_value = projected(value);
            // Table and column names come from the manifest, never from outside.
            const std::string sql = "UPDATE " + sqlite::quote_identifier(table) + " SET " +
                                    sqlite::quote_identifier(column) +
                                    "=?3 WHERE company_id=?1 AND id=?2 AND deleted_at IS NULL AND " +
                                    sqlite::quote_identifier(column) + " IS NOT ?3";
            auto& statement = store.connection().cached(sql);
            statement.bind(1, store.company_id()).bind(2, record_id).bind(3, sql_value);
            if (statement.execute() > 0) store.note_change(table);
        }
    }
}

void reproject(store::Store& store, std::string_view record_id) { reproject_for(store, "products", record_id); }

void reproject_all(store::Store& store) {
    ensure(store);
    std::vector<std::pair<std::string, std::string>> records;
    {
        auto statement = store.connection().prepare(
            "SELECT DISTINCT table_name,record_id FROM sync_causal_nodes WHERE company_id=?1");
        statement.bind(1, store.company_id());
        while (statement.step()) records.emplace_back(statement.column_text(0), statement.column_text(1));
    }
    for (const auto& [table, record_id] : records) reproject_for(store, table, record_id);
}

void protect_row_for(store::Store& store, std::string_view table, std::string_view record_id, json& row) {
    table_spec(table);
    const std::optional<json> stored = store.entity(table).by_id(record_id);
    for (const std::string& field : fields(table)) {
        Register field_register = graph_for(store, table, record_id, field, false);
        if (auto winner = field_register.winner()) {
            for (auto& [column, value] : expand(table, field, winner->value)) row[column] = value;
            continue;
        }
        if (field_register.empty()) continue;
        if (!stored) throw store::StoreError::replication("Causal history incomplete; retry after parents arrive");
        for (const std::string& column : columns(table, field)) {
            auto it = stored->find(column);
            if (it != stored->end()) row[column] = *it;
        }
    }
}

void protect_row(store::Store& store, std::string_view record_id, json& row) {
    protect_row_for(store, "products", record_id, row);
}

json edit_view_for(store::Store& store, std::string_view table, std::string_view record_id) {
    return store.transaction([&](store::Store& s) {
        table_spec(table);
        std::optional<json> row = s.entity(table).by_id(record_id);
        if (!row) throw store::StoreError::replication("Record no longer exists");
        const bool adoption = adoption_enabled(s);
        const long long version = adoption ? 2 : 1;
        json heads = json::object();
        json base = json::object();
        for (const std::string& field : version_fields(table, version)) {
            Register field_register = graph_for(s, table, record_id, field, false);
            if (!field_register.missing_parents().empty()) {
                throw store::StoreError::replication("Edit history is still downloading. Retry after sync.");
            }
            if (field_register.empty()) base[field] = row_value(table, field, *row);
            json ids = json::array();
            for (const auto& head : field_register.heads()) ids.push_back(head.id);
            heads[field] = std::move(ids);
        }
        json view = json::object();
        view["table"] = std::string(table);
        view["row"] = *row;
        view["heads"] = std::move(heads);
        if (!base.empty()) view["base"] = std::move(base);
        view["enabled"] = enabled(s) && (table == "products" || adoption);
        view["version"] = version;
        view["history"] = history_for(s, table, record_id);
        return view;
    });
}

json edit_view(store::Store& store, std::string_view record_id) { return edit_view_for(store, "products", record_id); }

void refuse_rehome(store::Store& store) {
    auto& statement = store.connection().cached(
        "SELECT EXISTS(SELECT 1 FROM pending_mutations WHERE company_id=?1 AND ("
        "payload LIKE '%__field_operations%' OR payload LIKE '%__document_operation%' OR "
        "payload LIKE '%__quote_conversion%' OR payload LIKE '%__origin_protocol_version%'))");
    statement.bind(1, store.company_id());
    statement.step();
    const bool pending = statement.column_int(0) != 0;
    statement.reset();
    if (pending) {
        throw store::StoreError::write_refused(
            "Pending product field edits must finish syncing before moving or repairing this "
            "workspace. Their identities cannot be rewritten.");
    }
}

}  // namespace orvik_store::causal_fields
