#include <nlohmann/json.hpp>

#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"

namespace orvik_bridge::api::restores {

namespace {

using nlohmann::json;
using orvik_store::store::Store;

bool terminal_fact_table(std::string_view table) {
    return table == "sync_sale_origins" || table == "workspace_terminals";
}

}  // namespace

void apply_replicated_rows(Handle handle, const std::string& table, const std::string& rows) {
    std::vector<json> parsed = workspace::parse_rows(rows);
    registry::with_open(handle, [&](registry::Open& open) {
        open.store->with_replication([&](Store& store) {
            if (terminal_fact_table(table)) {
                for (const json& row : parsed) orvik_store::authority::accept_terminal_fact(store, table, row);
                return;
            }
            if (orvik_store::causal_fields::governed(table)) {
                for (json& row : parsed) {
                    auto id = row.find("id");
                    if (id == row.end() || !id->is_string()) throw error::BridgeError(kReplicatedIdMissing);
                    const std::string record_id = id->get<std::string>();
                    orvik_store::causal_fields::protect_row_for(store, table, record_id, row);
                }
            }
            workspace::entity(open, table, workspace::kReplicated).save_all(parsed);
            orvik_store::document_snapshots::reproject_all(store);
        });
    });
}

}  // namespace orvik_bridge::api::restores
