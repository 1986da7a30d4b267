#pragma once
// Governed documents (sales quotes, sales orders, purchase orders) edited as
// whole-document snapshots: the document manifest and snapshot form, the
// history of snapshot events kept in "sync_document_nodes", the projection of
// the history head into the header and line rows, the edit view, and the
// checks that keep direct row writes away from documents with a history.
//
// Refusals that stop a command throw StoreError (Replication) carrying the
// sentence; checks asked before someone else's write answer the sentence as a
// value. Database failures always throw.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/replication/document_history.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/schema/schema.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::document_snapshots {

using orvik_core::replication::Event;

inline constexpr const char* kBaselineOperation = "baseline:document";
// deleted_at of a header hidden because its projection is blocked.
inline constexpr const char* kHiddenHeaderMarker = "1970-01-01T00:00:00.001Z";

inline constexpr const char* kUnsupportedDocument = "Unsupported document";
inline constexpr const char* kScopeMismatch = "Document scope mismatch";
inline constexpr const char* kIdentityReused = "Document operation identity reused";
inline constexpr const char* kAttributionChanged = "Accepted document command attribution changed";
inline constexpr const char* kResolutionRequired = "SYNC_DOCUMENT_RESOLUTION_REQUIRED";
inline constexpr const char* kReopenEditForm = "SYNC_DOCUMENT_RESOLUTION_REQUIRED: reopen the document edit form";
inline constexpr const char* kConvertedStatusFixed = "Converted quote status is fixed by its authoritative result";
inline constexpr const char* kMovedIntoEnrolled =
    "SYNC_DOCUMENT_RESOLUTION_REQUIRED: child cannot be moved into enrolled document";
inline constexpr const char* kMembershipThroughDocument =
    "SYNC_DOCUMENT_RESOLUTION_REQUIRED: change child membership through its document";
inline constexpr const char* kMissingEnrolledDocument = "Missing enrolled document";
inline constexpr const char* kNewChildNeedsAggregate =
    "SYNC_DOCUMENT_RESOLUTION_REQUIRED: new child requires aggregate save";
inline constexpr const char* kNotCommerciallyEditable = "This document is no longer commercially editable";
inline constexpr const char* kDownstreamFinancial = "Document has downstream financial activity";
inline constexpr const char* kPurchaseOrderReceipts = "Purchase order has receipts";
inline constexpr const char* kDownstreamActivity = "Document has downstream activity";
inline constexpr const char* kIdentityRetired = "Document identity retired or unsupported";
inline constexpr const char* kMissingSnapshotLines = "Missing snapshot lines";
inline constexpr const char* kMissingLineId = "Missing line ID";
inline constexpr const char* kDuplicateLine = "Duplicate or retired line identity/position";
inline constexpr const char* kLineElsewhere = "Line belongs to another document or company";
inline constexpr const char* kInvalidLineNumber = "Invalid document line number";
inline constexpr const char* kInvalidLine = "Invalid line";

// --- manifest and snapshot form -------------------------------------------

// The document manifest, parsed once; lives until the process ends.
const nlohmann::json& manifest();
// "sales_quotes", "sales_orders", "purchase_orders".
bool governed(std::string_view table);
// The header table's document repository; "Unsupported document" otherwise.
store::DocumentRepository repository(store::Store& store, std::string_view table);
// camelCase to snake_case: each ASCII capital becomes "_" and its lower case.
std::string snake(std::string_view key);
// The row against one defaults object: exactly the defaults' keys.
nlohmann::json canonical(const nlohmann::json& row, const nlohmann::json& defaults);
// {"header", "lines" (sorted by lineNumber, stable), "pricing"}.
nlohmann::json snapshot(std::string_view table, const nlohmann::json& header, const std::vector<nlohmann::json>& lines,
                        const nlohmann::json& pricing);
// The snapshot of these rows, keeping the observed values of manifest fields
// the schema has no column for.
nlohmann::json snapshot_with_observed(std::string_view table, const nlohmann::json& row,
                                      const std::vector<nlohmann::json>& lines, const nlohmann::json& pricing,
                                      const nlohmann::json& observed);
// Structural equality with numbers compared by value.
bool equivalent(const nlohmann::json& a, const nlohmann::json& b);

// --- history store ----------------------------------------------------------

void ensure(store::Store& store);
// Every node of the document; the event's snapshot is its compact JSON text.
std::vector<Event> events(store::Store& store, std::string_view table, std::string_view record_id);
// Records a new node or accepts an existing one.
void insert(store::Store& store, std::string_view table, std::string_view record_id, const Event& event,
            std::string_view command_id, std::string_view actor, const std::optional<std::string>& custody_hub);
bool enabled(store::Store& store);
void set_enabled(store::Store& store, bool on);
// The document has at least one node, whatever its state.
bool enrolled(store::Store& store, std::string_view table, std::string_view record_id);
// Any node for the table, or for the parent document table of a line table.
bool has_table_history(store::Store& store, std::string_view table);
// The head of the events (pending included when asked); history refusals throw.
std::optional<Event> head_of(const std::vector<Event>& events, bool include_pending);

// --- projection -------------------------------------------------------------

// Rewrites the document's rows from its history head (blocking the document
// while the head holds a retired line); nothing for a retired document.
void reproject(store::Store& store, std::string_view table, std::string_view record_id);
void project_snapshot(store::Store& store, std::string_view table, std::string_view record_id,
                      const nlohmann::json& snapshot);
// Fills every required column (not nullable, no SQL default) the row lacks.
void fill_required(const schema::TableSpec& table, nlohmann::json& row);
bool projection_blocked(store::Store& store, std::string_view table, std::string_view record_id);
void reproject_all(store::Store& store);
// "documents:" and 16 hexadecimal digits: changes whenever the company's
// document history changes.
std::string revision(store::Store& store);

// --- recovery and the edit view --------------------------------------------

bool recovery_pending(store::Store& store, const std::optional<std::string>& table,
                      const std::optional<std::string>& record_id);
void require_recovery(store::Store& store, std::string_view table, std::string_view record_id);
// The newest queued document save of a refused edit, or null.
nlohmann::json refused_draft(store::Store& store, std::string_view table, std::string_view record_id);
// The document edit view, read in its own transaction.
nlohmann::json edit_view(store::Store& store, std::string_view table, std::string_view record_id,
                         const nlohmann::json& pricing);

// --- checks of direct row writes ------------------------------------------

// Nothing when a direct write of the row may go ahead, else the refusal.
std::optional<std::string> guard_legacy_row(store::Store& store, std::string_view table, const nlohmann::json& row);
std::optional<std::string> refuse_downstream(store::Store& store, std::string_view table, std::string_view record_id);
std::optional<std::string> validate_membership(store::Store& store, std::string_view table, std::string_view record_id,
                                               const nlohmann::json& snapshot);

}  // namespace orvik_store::document_snapshots
