// Archiving a refused document edit so that the App can reapply its draft.

#include <chrono>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/documents/edit_views.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_sync/document_edit/document_edit.hpp"
#include "orvik_sync/upload_queue/upload_queue.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

namespace orvik_bridge::api::documents {

using nlohmann::json;
using orvik_store::outbox::PendingMutation;
using orvik_store::store::Store;

namespace {

bool queued_edit_of(const PendingMutation& item, const std::string& table, const std::string& id) {
    return item.table == table && item.record_id == id && item.payload && item.payload->is_object() &&
           item.payload->contains("__document_operation");
}

// Tells the LAN hub which of the till's queued edits were archived.
PendingMutation archive_item(Store& store, const std::string& table, const std::string& id,
                             const std::vector<PendingMutation>& archived) {
    json command_ids = json::array();
    json commands = json::array();
    for (const PendingMutation& item : archived) {
        command_ids.push_back(item.id);
        commands.push_back(orvik_sync::upload_queue::to_json(item));
    }
    PendingMutation item;
    item.id = orvik_sync::document_edit::new_command_id();
    item.table = table;
    item.operation = "document_archive";
    item.record_id = id;
    item.created_at = orvik_common::time::rfc3339_utc(std::chrono::system_clock::now());
    item.payload = std::make_shared<const json>(
        json{{"id", id},
             {"company_id", store.company_id()},
             {"__document_archive", {{"commandIds", std::move(command_ids)}, {"commands", std::move(commands)}}}});
    return item;
}

}  // namespace

std::string archive_document_conflict(Handle handle, DocumentKind kind, const std::string& document_id,
                                      const std::string& pricing) {
    const json options = workspace::parse_json(pricing);
    return registry::with_open(handle, [&](registry::Open& open) {
        Store& store = *open.store;
        const std::string table(plain_document_repository(store, kind).header().table().name);
        return store.transaction([&](Store& inner) {
            // Noted before the archive, which takes them out of the outbox.
            std::vector<PendingMutation> queued;
            for (PendingMutation& item :
                 orvik_store::outbox::read_pending_mutations(inner.connection(), inner.company_id()))
                if (queued_edit_of(item, table, document_id)) queued.push_back(std::move(item));

            const json view = orvik_sync::document_edit::archive_conflict(inner, table, document_id, options);
            if (open.lan_seat && !queued.empty())
                orvik_sync::upload_queue::WorkspacePendingMutationStore(inner.company_id(), inner)
                    .enqueue(archive_item(inner, table, document_id, queued));
            return orvik_common::json::write_json(view);
        });
    });
}

}  // namespace orvik_bridge::api::documents
