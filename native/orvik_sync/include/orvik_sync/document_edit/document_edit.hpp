#pragma once
// The document edit command: one edited governed document saved as a pending
// snapshot node of its history, projected into its rows and queued as one
// outbox item carrying "__document_operation"; and the archive of refused
// edits. Each runs in one store transaction of its own (a savepoint inside
// the caller's); every refusal throws StoreError carrying its sentence.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_sync::document_edit {

inline constexpr const char* kNotSupported =
    "This server does not support coherent document edits; your draft is retained";
inline constexpr const char* kMissingDocumentId = "Missing document ID";
inline constexpr const char* kViewScopeMismatch = "Document edit view scope mismatch";
inline constexpr const char* kHistorySyncing = "Document history is still syncing; wait for a complete snapshot";
inline constexpr const char* kChangedAfterOpen =
    "SYNC_DOCUMENT_CONFLICT: this document changed after you opened it; reopen before reapplying your draft";
inline constexpr const char* kStatusWithCommercial = "Save commercial changes before changing document status";
inline constexpr const char* kUnsupportedCreationStatus = "Unsupported document creation status";
inline constexpr const char* kBaselineChanged = "SYNC_DOCUMENT_CONFLICT: document baseline changed";
inline constexpr const char* kBaseMissing = "SYNC_DOCUMENT_BASE_MISSING";
inline constexpr const char* kReusedLineId = "Removed or duplicate document line ID; allocate a fresh ID";
inline constexpr const char* kLineOfAnotherDocument = "Line belongs to another document";
inline constexpr const char* kRemovedLineNeedsFreshId = "Removed line needs a fresh ID";

// Random UUID version 4, lowercase hyphenated.
std::string new_command_id();

void save(orvik_store::store::Store& store, std::string_view table, const nlohmann::json& row,
          const std::vector<nlohmann::json>& lines, const nlohmann::json& view, const nlohmann::json& pricing);

// The queued item's operation is in the accepted history under the item's id.
bool has_event_proof(orvik_store::store::Store& store, const orvik_store::outbox::PendingMutation& item);

// Files the document's unproven queued edits in "sync_document_archive",
// withdraws its pending nodes, reprojects it and answers its fresh edit view.
nlohmann::json archive_conflict(orvik_store::store::Store& store, std::string_view table, std::string_view record_id,
                                const nlohmann::json& pricing);

}  // namespace orvik_sync::document_edit
