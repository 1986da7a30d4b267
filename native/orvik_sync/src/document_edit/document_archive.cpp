// Proof that a queued document edit was accepted, and the archive of the
// document edits the authority refused.

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_sync/document_edit/document_edit.hpp"
#include "orvik_sync/upload_queue/upload_queue.hpp"

namespace orvik_sync::document_edit {

using nlohmann::json;
using orvik_store::outbox::PendingMutation;
using orvik_store::store::Store;
namespace snapshots = orvik_store::document_snapshots;

namespace {

bool is_document_edit(const PendingMutation& item, std::string_view table, std::string_view record_id) {
    return item.table == table && item.record_id == record_id && item.payload && item.payload->is_object() &&
           item.payload->contains("__document_operation");
}

void run(Store& store, const std::string& sql, std::string_view second, std::optional<std::string_view> third = {}) {
    auto statement = store.connection().prepare(sql);
    statement.bind(1, store.company_id()).bind(2, second);
    if (third) statement.bind(3, *third);
    statement.execute();
}

}  // namespace

bool has_event_proof(Store& store, const PendingMutation& item) {
    if (!item.payload || !item.payload->is_object()) return false;
    auto found = item.payload->find("__document_operation");
    if (found == item.payload->end()) return false;
    const json& operation = *found;
    const json operation_id = operation.is_object() ? operation.value("id", json()) : json();
    const json parent = operation.is_object() ? operation.value("parent", json()) : json();
    const json snapshot = operation.is_object() ? operation.value("snapshot", json()) : json();

    snapshots::ensure(store);
    auto statement = store.connection().prepare(
        "SELECT operation_id,parent_id,snapshot,command_id FROM sync_document_nodes WHERE company_id=?1 AND "
        "table_name=?2 AND record_id=?3 AND accepted=1");
    statement.bind(1, store.company_id()).bind(2, item.table).bind(3, item.record_id);
    while (statement.step()) {
        json stored_parent = statement.is_null(1) ? json() : json(statement.column_text(1));
        if (json(statement.column_text(0)) != operation_id || stored_parent != parent) continue;
        if (statement.column_text(3) != item.id) continue;
        json stored_snapshot = json::parse(statement.column_text(2), nullptr, false);
        if (snapshots::equivalent(stored_snapshot, snapshot)) return true;
    }
    return false;
}

json archive_conflict(Store& store, std::string_view table, std::string_view record_id, const json& pricing) {
    return store.transaction([&](Store& s) {
        // Table names below come from the manifest; anything else is refused here.
        auto documents = snapshots::repository(s, table);
        snapshots::ensure(s);
        auto& connection = s.connection();
        const auto queue = orvik_store::outbox::read_pending_mutations(connection, s.company_id());
        bool undelivered_creation = false;
        for (const auto& item : queue)
            undelivered_creation =
                undelivered_creation || (is_document_edit(item, table, record_id) && item.operation == "insert");

        for (const auto& item : orvik_store::outbox::read_pending_mutations(connection, s.company_id())) {
            if (!is_document_edit(item, table, record_id) || has_event_proof(s, item)) continue;
            auto archive = connection.prepare(
                "INSERT INTO sync_document_archive(company_id,id,body) VALUES(?1,?2,?3) ON CONFLICT(company_id,id) DO "
                "NOTHING");
            archive.bind(1, s.company_id())
                .bind(2, item.id)
                .bind(3, orvik_common::json::write_json(upload_queue::to_json(item)));
            archive.execute();
            run(s, "DELETE FROM pending_mutations WHERE company_id=?1 AND id=?2", item.id);
        }
        run(s,
            "UPDATE sync_document_nodes SET active=0 WHERE company_id=?1 AND table_name=?2 AND record_id=?3 AND "
            "accepted=0",
            table, record_id);

        if (!snapshots::head_of(snapshots::events(s, table, record_id), false)) {
            snapshots::require_recovery(s, table, record_id);
            run(s,
                "DELETE FROM sync_document_nodes WHERE company_id=?1 AND table_name=?2 AND record_id=?3 AND "
                "operation_id='baseline:document' AND accepted=0",
                table, record_id);
            const std::string line_table(documents.lines().table().name);
            run(s, "DELETE FROM " + line_table + " WHERE company_id=?1 AND " + documents.parent_column() + "=?2",
                record_id);
            s.note_change(line_table);
            if (undelivered_creation) {
                run(s, "DELETE FROM " + std::string(table) + " WHERE company_id=?1 AND id=?2", record_id);
                s.note_change(table);
            }
        }
        snapshots::reproject(s, table, record_id);
        return snapshots::edit_view(s, table, record_id, pricing);
    });
}

}  // namespace orvik_sync::document_edit
