#pragma once
// Header-plus-lines documents (sales orders, purchase orders, sales quotes):
// reading lines, saving a document whole, seeding replicated documents and
// the next document number. Each call is one job on the workspace thread.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/repositories.hpp"

namespace orvik_bridge::api::documents {

using workspace::Handle;
using workspace::WriteAccess;

// As the App sends it.
enum class DocumentKind : std::uint32_t { SalesOrder = 0, PurchaseOrder = 1, SalesQuote = 2 };

inline constexpr const char* kHeaderWithoutId = "a document header must carry its id";

// JSON array of the document's live lines in line order ("[]" when none).
std::string document_lines(Handle handle, DocumentKind kind, const std::string& document_id);
void save_document(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines,
                   WriteAccess access);
// Saves as replicated data: no refusals, no outbox, no audit.
void apply_replicated_document(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines);
// "{prefix}-{counter}"; nothing is reserved.
std::string next_document_number(Handle handle, DocumentKind kind, const std::string& prefix);

// --- inside the bridge -------------------------------------------------------

// "sales_orders", "purchase_orders" or "sales_quotes".
const char* header_table_of(DocumentKind kind);
// The store's document repository of the kind, without refusals or hooks.
orvik_store::store::DocumentRepository plain_document_repository(orvik_store::store::Store& store, DocumentKind kind);

// The kind's repository with the access's refusal and write hooks.
orvik_store::store::DocumentRepository document_repository(registry::Open& open, DocumentKind kind, WriteAccess access);
// Checks the header's id, then saves in one job.
void save_document_wired(Handle handle, DocumentKind kind, nlohmann::json header, std::vector<nlohmann::json> lines,
                         WriteAccess access);
// The save transaction, for a caller already on the workspace thread.
void save_document_open(registry::Open& open, DocumentKind kind, const std::string& document_id,
                        const nlohmann::json& header, const std::vector<nlohmann::json>& lines, WriteAccess access);

}  // namespace orvik_bridge::api::documents
