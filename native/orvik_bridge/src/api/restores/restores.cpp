#include "orvik_bridge/api/restores/restores.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/intent_rows.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

namespace orvik_bridge::api::restores {

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using registry::Open;

constexpr std::string_view kStockMovements = "stock_movements";

// A movement is restored by the row save itself (so that the store's stock
// checks leave it as given); its queued item then becomes the restore.
void restore_movement(Open& open, const std::string& source, const std::string& id, const json& row,
                      WriteAccess access) {
    Store& store = *open.store;
    if (id == source || !orvik_store::outbox::is_retired(store, kStockMovements, source) ||
        store.entity(kStockMovements).by_id(id)) {
        throw error::BridgeError(orvik_sync::upload_queue::kRestoreNeedsRetiredSource);
    }
    workspace::save_intent_row_asking(open, kStockMovements, row, access, false);
    auto& statement = store.connection().cached(
        "UPDATE \"pending_mutations\" SET \"operation\" = 'restore', "
        "\"payload\" = json_set(\"payload\", '$.__restore_from_record_id', ?4) "
        "WHERE \"company_id\" = ?1 AND \"table\" = ?2 AND \"record_id\" = ?3");
    statement.bind(1, store.company_id()).bind(2, kStockMovements).bind(3, id).bind(4, source);
    statement.execute();
}

const std::string& text_member(const json& item, const char* key, const char* missing) {
    auto found = item.find(key);
    if (found == item.end() || !found->is_string()) throw error::BridgeError(missing);
    return found->get_ref<const std::string&>();
}

}  // namespace

std::string restore_mutation_id(std::string_view company_id, std::string_view table, std::string_view id) {
    std::string text = "restore:";
    text.append(company_id).append(":").append(table).append(":").append(id);
    return text;
}

void restore_row(Open& open, std::string_view table, const std::string& source, const json& row, WriteAccess access) {
    if (access == workspace::kBusinessData) {
        std::optional<std::string> refusal = workspace::business_write_refusal(*open.store, *open.write_refusal);
        if (!refusal) refusal = workspace::lan_seat_refusal(open.lan_seat, table, access);
        if (refusal) throw error::BridgeError(*refusal);
    }
    // Credentials and replicated rows are never queued, so there is nothing to restore.
    if (access == workspace::kLocalCredential || access == workspace::kReplicated) {
        workspace::save_intent_row_asking(open, table, row, access, true);
        return;
    }
    const std::string& id = text_member(row, "id", workspace::kRecordIdMissing);
    if (table == kStockMovements) {
        restore_movement(open, source, id, row, access);
        return;
    }
    const std::string mutation_id = restore_mutation_id(open.store->company_id(), table, id);
    const std::string restored_at = orvik_common::time::now_iso8601_utc();
    workspace::noting_activity(open, access, table, id, [&](Store& store) {
        orvik_sync::upload_queue::WorkspacePendingMutationStore(store.company_id(), store)
            .restore_record(table, source, mutation_id, row, restored_at);
    });
}

void restore_rows(Handle handle, const std::string& table, const std::string& restores, WriteAccess access) {
    std::vector<json> items = workspace::parse_rows(restores);
    registry::with_open(handle, [&](Open& open) {
        open.store->transaction([&](Store&) {
            for (const json& item : items) {
                const std::string& source = text_member(item, "source", kRestoreNeedsSource);
                auto row = item.find("row");
                if (row == item.end() || !row->is_object()) throw error::BridgeError(kRestoreNeedsRow);
                restore_row(open, table, source, *row, access);
            }
        });
    });
}

}  // namespace orvik_bridge::api::restores
