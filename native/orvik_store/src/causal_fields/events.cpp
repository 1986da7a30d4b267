#include "orvik_store/causal_fields/events.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::causal_fields {

namespace {

using nlohmann::json;
using orvik_core::replication::RegisterError;

constexpr const char* kCreateNodes =
    "CREATE TABLE IF NOT EXISTS sync_causal_nodes("
    "company_id TEXT NOT NULL,"
    "table_name TEXT NOT NULL DEFAULT 'products',"
    "record_id TEXT NOT NULL,"
    "field_name TEXT NOT NULL,"
    "operation_id TEXT NOT NULL,"
    "parents TEXT NOT NULL,"
    "value TEXT NOT NULL,"
    "actor TEXT NOT NULL,"
    "command_id TEXT NOT NULL,"
    "accepted INTEGER NOT NULL,"
    "custody_hub TEXT,"
    "error TEXT,"
    "PRIMARY KEY(company_id,table_name,record_id,field_name,operation_id))";

constexpr const char* kNotParents = "The causal parents must be a JSON array of texts.";
constexpr const char* kNotJson = "A stored causal value is not valid JSON.";

json parse_stored(const std::string& text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw store::StoreError::replication(kNotJson);
    return parsed;
}

// The member under the camelCase key when present, else under the snake key.
const json* read_member(const json& event, const char* camel, const char* snake_key) {
    if (!event.is_object()) return nullptr;
    auto it = event.find(camel);
    if (it != event.end()) return &*it;
    if (snake_key == nullptr) return nullptr;
    it = event.find(snake_key);
    return it == event.end() ? nullptr : &*it;
}

std::string required_text(const json& event, const char* camel, const char* snake_key) {
    const json* value = read_member(event, camel, snake_key);
    if (value == nullptr || !value->is_string()) {
        throw store::StoreError::replication(std::string("missing causal event ") + camel);
    }
    return value->get<std::string>();
}

bool table_exists(sqlite::Connection& connection, const char* name) { return connection.object_exists(name); }

Register merged(const std::vector<Operation>& operations) {
    Register result;
    try {
        result.merge(operations);
    } catch (const RegisterError& e) {
        throw store::StoreError::replication(e.what());
    }
    return result;
}

}  // namespace

std::set<std::string> parent_set(const json& value) {
    if (!value.is_array()) throw store::StoreError::replication(kNotParents);
    std::set<std::string> parents;
    for (const json& element : value) {
        if (!element.is_string()) throw store::StoreError::replication(kNotParents);
        parents.insert(element.get<std::string>());
    }
    return parents;
}

void ensure(store::Store& store) {
    auto& connection = store.connection();
    connection.exec(kCreateNodes);
    bool has_table_name = false;
    {
        auto info = connection.prepare("PRAGMA table_info(sync_causal_nodes)");
        while (info.step()) {
            if (info.column_text(1) == "table_name") has_table_name = true;
        }
    }
    if (has_table_name) return;
    store.transaction([](store::Store& s) {
        auto& c = s.connection();
        c.exec("ALTER TABLE sync_causal_nodes RENAME TO sync_causal_nodes_v1;");
        c.exec(kCreateNodes);
        c.exec(
            "INSERT INTO sync_causal_nodes SELECT company_id,'products',record_id,field_name,"
            "operation_id,parents,value,actor,command_id,accepted,custody_hub,error "
            "FROM sync_causal_nodes_v1;");
        c.exec("DROP TABLE sync_causal_nodes_v1;");
    });
}

bool enabled(store::Store& store) {
    auto& connection = store.connection();
    if (!table_exists(connection, "sync_causal_capability")) return false;
    auto& statement = connection.cached("SELECT enabled FROM sync_causal_capability WHERE company_id=?1");
    statement.bind(1, store.company_id());
    bool on = statement.step() && statement.column_int(0) != 0;
    statement.reset();
    return on;
}

void set_enabled(store::Store& store, bool on) {
    auto& connection = store.connection();
    connection.exec(
        "CREATE TABLE IF NOT EXISTS sync_causal_capability(company_id TEXT PRIMARY KEY,enabled INTEGER NOT NULL)");
    auto& statement = connection.cached(
        "INSERT INTO sync_causal_capability(company_id,enabled) VALUES(?1,?2) "
        "ON CONFLICT(company_id) DO UPDATE SET enabled=excluded.enabled");
    statement.bind(1, store.company_id()).bind(2, on ? 1 : 0);
    statement.execute();
}

void insert_for(store::Store& store, std::string_view table, std::string_view record_id, std::string_view field,
                const Operation& operation, std::string_view command_id, bool accepted,
                const std::optional<std::string>& custody_hub) {
    const json canonical = canonical_value(table, field, operation.value);
    ensure(store);
    json parents = json::array();
    for (const std::string& parent : operation.parents) parents.push_back(parent);
    const std::string parents_text = canonical_text(parents);
    const std::string value_text = canonical_text(canonical);

    auto& connection = store.connection();
    auto& select = connection.cached(
        "SELECT parents,value FROM sync_causal_nodes WHERE company_id=?1 AND table_name=?5 "
        "AND record_id=?2 AND field_name=?3 AND operation_id=?4");
    select.bind(1, store.company_id()).bind(2, record_id).bind(3, field).bind(4, operation.id).bind(5, table);
    if (select.step()) {
        const bool same = select.column_text(0) == parents_text && select.column_text(1) == value_text;
        select.reset();
        if (!same) throw store::StoreError::replication("causal operation identity reused with different content");
        if (accepted) {
            auto& update = connection.cached(
                "UPDATE sync_causal_nodes SET accepted=1,actor=?5,error=NULL WHERE company_id=?1 "
                "AND table_name=?6 AND record_id=?2 AND field_name=?3 AND operation_id=?4");
            update.bind(1, store.company_id()).bind(2, record_id).bind(3, field).bind(4, operation.id);
            update.bind(5, operation.actor).bind(6, table);
            update.execute();
        }
        return;
    }
    select.reset();
    auto& insert_statement = connection.cached(
        "INSERT INTO sync_causal_nodes(company_id,table_name,record_id,field_name,operation_id,"
        "parents,value,actor,command_id,accepted,custody_hub) "
        "VALUES(?1,?11,?2,?3,?4,?5,?6,?7,?8,?9,?10)");
    insert_statement.bind(1, store.company_id()).bind(2, record_id).bind(3, field).bind(4, operation.id);
    insert_statement.bind(5, parents_text).bind(6, value_text).bind(7, operation.actor).bind(8, command_id);
    insert_statement.bind(9, accepted ? 1 : 0);
    if (custody_hub) {
        insert_statement.bind(10, *custody_hub);
    } else {
        insert_statement.bind_null(10);
    }
    insert_statement.bind(11, table);
    insert_statement.execute();
}

void insert(store::Store& store, std::string_view record_id, std::string_view field, const Operation& operation,
            std::string_view command_id, bool accepted, const std::optional<std::string>& custody_hub) {
    insert_for(store, "products", record_id, field, operation, command_id, accepted, custody_hub);
}

std::pair<std::string, std::string> accept_event(store::Store& store, const json& event) {
    const std::string company = required_text(event, "companyId", "company_id");
    if (company != store.company_id()) throw store::StoreError::replication("causal event scope mismatch");
    const std::string table = required_text(event, "tableName", "table_name");
    if (!governed(table)) throw store::StoreError::replication("causal event scope mismatch");
    const std::string record_id = required_text(event, "recordId", "record_id");
    const std::string field = required_text(event, "fieldName", "field_name");

    const json* parents_member = read_member(event, "parentIds", "parent_ids");
    if (parents_member == nullptr) throw store::StoreError::replication("missing causal parents");
    json parents = *parents_member;
    if (parents.is_string()) {
        json parsed = json::parse(parents.get_ref<const std::string&>(), nullptr, false);
        if (!parsed.is_discarded()) parents = std::move(parsed);
    }
    const json* value = read_member(event, "value", nullptr);
    if (value == nullptr) throw store::StoreError::replication("missing causal value");
    const std::string operation_id = required_text(event, "operationId", "operation_id");
    const json* actor = read_member(event, "actorDeviceId", "actor_device_id");

    Operation operation;
    operation.id = operation_id;
    operation.actor = actor != nullptr && actor->is_string() ? actor->get<std::string>() : "server";
    operation.value = *value;
    operation.parents = parent_set(parents);
    const json* mutation = read_member(event, "mutationId", "mutation_id");
    const std::string command_id = mutation != nullptr && mutation->is_string() ? mutation->get<std::string>() : "";

    insert_for(store, table, record_id, field, operation, command_id, true, std::nullopt);
    return {table, record_id};
}

Register graph_for(store::Store& store, std::string_view table, std::string_view record_id, std::string_view field,
                   bool only_accepted) {
    ensure(store);
    auto& statement = store.connection().cached(
        "SELECT operation_id,parents,value,actor FROM sync_causal_nodes WHERE company_id=?1 "
        "AND table_name=?5 AND record_id=?2 AND field_name=?3 AND (?4=0 OR accepted=1)");
    statement.bind(1, store.company_id()).bind(2, record_id).bind(3, field);
    statement.bind(4, only_accepted ? 1 : 0).bind(5, table);
    std::vector<Operation> operations;
    try {
        while (statement.step()) {
            Operation operation;
            operation.id = statement.column_text(0);
            operation.parents = parent_set(parse_stored(statement.column_text(1)));
            operation.value = parse_stored(statement.column_text(2));
            operation.actor = statement.column_text(3);
            operations.push_back(std::move(operation));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return merged(operations);
}

Register graph(store::Store& store, std::string_view record_id, std::string_view field, bool only_accepted) {
    return graph_for(store, "products", record_id, field, only_accepted);
}

json history_for(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure(store);
    auto& statement = store.connection().cached(
        "SELECT field_name,operation_id,parents,value,actor,command_id,accepted,custody_hub,error "
        "FROM sync_causal_nodes WHERE company_id=?1 AND table_name=?3 AND record_id=?2 "
        "ORDER BY field_name,operation_id");
    statement.bind(1, store.company_id()).bind(2, record_id).bind(3, table);
    json entries = json::array();
    try {
        while (statement.step()) {
            json entry = json::object();
            entry["field"] = statement.column_text(0);
            entry["id"] = statement.column_text(1);
            entry["parents"] = parse_stored(statement.column_text(2));
            entry["value"] = parse_stored(statement.column_text(3));
            entry["actor"] = statement.column_text(4);
            entry["commandId"] = statement.column_text(5);
            entry["status"] = statement.column_int(6) != 0 ? "accepted" : "provisional";
            entry["custodyHub"] = statement.is_null(7) ? json(nullptr) : json(statement.column_text(7));
            entry["error"] = statement.is_null(8) ? json(nullptr) : json(statement.column_text(8));
            entries.push_back(std::move(entry));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return entries;
}

json history(store::Store& store, std::string_view record_id) { return history_for(store, "products", record_id); }

std::string revision(store::Store& store) {
    ensure(store);
    auto& statement = store.connection().cached(
        "SELECT COUNT(*),COALESCE(SUM(accepted),0),COALESCE(SUM(error IS NOT NULL),0) "
        "FROM sync_causal_nodes WHERE company_id=?1");
    statement.bind(1, store.company_id());
    statement.step();
    std::string text = "causal:" + std::to_string(statement.column_int(0)) + ":" +
                       std::to_string(statement.column_int(1)) + ":" + std::to_string(statement.column_int(2));
    statement.reset();
    return text;
}

}  // namespace orvik_store::causal_fields
