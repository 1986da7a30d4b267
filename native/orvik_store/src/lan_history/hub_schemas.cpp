#include "orvik_store/lan_history/hub_schemas.hpp"

#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::lan_history {

std::optional<std::int64_t> hub_schema_version(store::Store& store, std::string_view hub_binding) {
    auto& connection = store.connection();
    if (!connection.table_exists("lan_hub_schemas")) return std::nullopt;
    auto& statement =
        connection.cached("SELECT schema_version FROM lan_hub_schemas WHERE company_id = ?1 AND hub_binding = ?2");
    statement.bind(1, store.company_id()).bind(2, hub_binding);
    std::optional<std::int64_t> version;
    if (statement.step() && !statement.is_null(0)) version = statement.column_int(0);
    statement.reset();
    return version;
}

void set_hub_schema_version(store::Store& store, std::string_view hub_binding, std::int64_t version) {
    auto& connection = store.connection();
    connection.exec(
        "CREATE TABLE IF NOT EXISTS lan_hub_schemas(company_id TEXT NOT NULL, hub_binding TEXT NOT NULL, "
        "schema_version INTEGER NOT NULL, PRIMARY KEY(company_id, hub_binding))");
    auto& upsert = connection.cached(
        "INSERT INTO lan_hub_schemas(company_id, hub_binding, schema_version) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(company_id, hub_binding) DO UPDATE SET schema_version = excluded.schema_version");
    upsert.bind(1, store.company_id()).bind(2, hub_binding).bind(3, version);
    upsert.execute();
}

std::vector<std::pair<std::string, std::int64_t>> hub_schema_versions(store::Store& store) {
    auto statement =
        store.connection().prepare("SELECT hub_binding, schema_version FROM lan_hub_schemas WHERE company_id = ?1");
    statement.bind(1, store.company_id());
    std::vector<std::pair<std::string, std::int64_t>> rows;
    while (statement.step()) rows.emplace_back(statement.column_text(0), statement.column_int(1));
    return rows;
}

}  // namespace orvik_store::lan_history
