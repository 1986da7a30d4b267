#include "orvik_store/causal_fields/snapshots.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::causal_fields {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

}  // namespace

bool adoption_enabled(store::Store& store) {
    auto& connection = store.connection();
    if (!connection.object_exists("sync_causal_adoption")) return false;
    auto& statement = connection.cached("SELECT enabled FROM sync_causal_adoption WHERE company_id=?1");
    statement.bind(1, store.company_id());
    const bool on = statement.step() && statement.column_int(0) != 0;
    statement.reset();
    return on;
}

void set_adoption_enabled(store::Store& store, bool on) {
    auto& connection = store.connection();
    connection.exec(
        "CREATE TABLE IF NOT EXISTS sync_causal_adoption(company_id TEXT PRIMARY KEY,enabled INTEGER NOT NULL)");
    auto& statement = connection.cached(
        "INSERT INTO sync_causal_adoption(company_id,enabled) VALUES(?1,?2) "
        "ON CONFLICT(company_id) DO UPDATE SET enabled=excluded.enabled");
    statement.bind(1, store.company_id()).bind(2, on ? 1 : 0);
    statement.execute();
}

json snapshot(store::Store& store) {
    ensure(store);
    std::vector<std::pair<std::string, std::string>> pairs;
    {
        auto statement = store.connection().prepare(
            "SELECT DISTINCT table_name,record_id FROM sync_causal_nodes WHERE company_id=?1 ORDER BY record_id");
        statement.bind(1, store.company_id());
        while (statement.step()) pairs.emplace_back(statement.column_text(0), statement.column_text(1));
    }
    json records = json::array();
    for (const auto& [table, record_id] : pairs) {
        records.push_back(
            json{{"tableName", table}, {"recordId", record_id}, {"events", history_for(store, table, record_id)}});
    }
    json result = json::object();
    result["version"] = 2;
    result["enabled"] = enabled(store);
    result["adoptionEnabled"] = adoption_enabled(store);
    result["records"] = std::move(records);
    return result;
}

json legacy_snapshot(store::Store& store) {
    json full = snapshot(store);
    json records = json::array();
    for (json& record : full["records"]) {
        if (record["tableName"] != "products") continue;
        record.erase("tableName");
        json events = json::array();
        for (json& event : record["events"]) {
            if (event["field"] == "name" || event["field"] == "unitPrice") events.push_back(std::move(event));
        }
        record["events"] = std::move(events);
        records.push_back(std::move(record));
    }
    full["version"] = 1;
    full.erase("adoptionEnabled");
    full["records"] = std::move(records);
    return full;
}

void merge_hub_snapshot(store::Store& store, const json& snapshot) {
    const json* version = snapshot.is_object() ? Fields(snapshot).find("version") : nullptr;
    if (version == nullptr || !version->is_number_integer() ||
        (version->get<long long>() != 1 && version->get<long long>() != 2)) {
        throw store::StoreError::replication("Unsupported hub causal snapshot");
    }
    set_enabled(store, Fields(snapshot).flag("enabled"));
    set_adoption_enabled(store, Fields(snapshot).flag("adoptionEnabled"));
    const json* records = Fields(snapshot).find("records");
    if (records == nullptr || !records->is_array())
        throw store::StoreError::replication("Missing causal snapshot records");
    for (const json& record : *records) {
        const json* record_id = record.is_object() ? Fields(record).find("recordId") : nullptr;
        if (record_id == nullptr || !record_id->is_string())
            throw store::StoreError::replication("Missing causal snapshot record");
        const json* events = Fields(record).find("events");
        if (events == nullptr || !events->is_array())
            throw store::StoreError::replication("Missing causal snapshot events");
        const std::string table = Fields(record).text("tableName", "products");
        for (const json& event : *events) {
            const json* field = event.is_object() ? Fields(event).find("field") : nullptr;
            if (field == nullptr || !field->is_string())
                throw store::StoreError::replication("Missing causal snapshot field");
            const json* id = Fields(event).find("id");
            if (id == nullptr || !id->is_string()) throw store::StoreError::replication("Missing causal snapshot ID");
            Operation operation;
            operation.id = id->get<std::string>();
            operation.actor = Fields(event).text("actor", "hub");
            const json* parents = Fields(event).find("parents");
            operation.parents = parent_set(parents != nullptr ? *parents : json(nullptr));
            const json* value = Fields(event).find("value");
            operation.value = value != nullptr ? *value : json(nullptr);
            const std::string command_id = Fields(event).text("commandId", "");
            const json* status = Fields(event).find("status");
            const bool accepted = status != nullptr && *status == "accepted";
            insert_for(store, table, record_id->get_ref<const std::string&>(), field->get_ref<const std::string&>(),
                       operation, command_id, accepted, std::string("hub"));
        }
    }
}

}  // namespace orvik_store::causal_fields
