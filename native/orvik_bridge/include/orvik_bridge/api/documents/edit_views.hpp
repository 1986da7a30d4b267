#pragma once
// Edit views and edit saves: what the store knows of a record's shared edit
// history, and saves that enter the store as edit commands (documents, causal
// fields) or as plain saves when nothing the history governs changed.
// Each call is one job on the workspace thread.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"

namespace orvik_bridge::api::documents {

inline constexpr const char* kSharedFieldsUnsupported =
    "This server does not support editing these fields. Your edit has not been saved.";

// JSON text of the document edit view.
std::string document_edit_view(Handle handle, DocumentKind kind, const std::string& document_id,
                               const std::string& pricing);
void save_document_edit(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines,
                        const std::string& edit_view, const std::string& pricing, WriteAccess access);
// JSON text of the causal edit view of one row.
std::string entity_edit_view(Handle handle, const std::string& table, const std::string& record_id);
std::string product_edit_view(Handle handle, const std::string& product_id);
void save_entity_edit(Handle handle, const std::string& table, const std::string& row, const std::string& edit_view,
                      const std::string& changes, WriteAccess access);
void save_product_edit(Handle handle, const std::string& row, const std::string& edit_view, const std::string& changes,
                       WriteAccess access);

// JSON text of the document's edit view after its refused edits were archived.
std::string archive_document_conflict(Handle handle, DocumentKind kind, const std::string& document_id,
                                      const std::string& pricing);

// --- inside the bridge -------------------------------------------------------

// True when the incoming document differs from its base only outside the
// snapshot (a status change, for example).
bool status_change_only(registry::Open& open, std::string_view header_table, const std::string& document_id,
                        const nlohmann::json& header, const std::vector<nlohmann::json>& lines,
                        const nlohmann::json& pricing);

}  // namespace orvik_bridge::api::documents
