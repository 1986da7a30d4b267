#pragma once
// Edits of the causal tables (products, customers, suppliers) as commands:
// each changed field becomes a causal operation recorded in the record's
// history, the row is written from the winners and one outbox item carries
// the operations. Each call runs in one store transaction of its own.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_sync::product_edit {

inline constexpr const char* kProductIdMissing = "Product ID missing";
inline constexpr const char* kViewMismatch = "Product edit view does not match this product";
inline constexpr const char* kScopeMismatch = "Causal view scope or version mismatch";
inline constexpr const char* kChangesNotObject = "Product changes must be an object";
inline constexpr const char* kUnsupportedIntent = "Unsupported product field intent";
inline constexpr const char* kNoCausalHeads = "Product view has no causal heads";
// Payload member carrying a command's field operations.
inline constexpr const char* kFieldOperationsMember = "__field_operations";

// Creates the record from the row and queues its "insert" command.
void create_for(orvik_store::store::Store& store, std::string_view table, const nlohmann::json& row);
// Records the changes (field name to new value) against the view's heads,
// saves the row and queues its "update" command.
void save_for(orvik_store::store::Store& store, std::string_view table, const nlohmann::json& row,
              const nlohmann::json& view, const nlohmann::json& changes);

// For a record just written: one baseline operation per field of the version
// from the saved row, the fields' canonical columns merged into the payload,
// and the payload's field-operations marker with no operations.
void record_baselines(orvik_store::store::Store& store, std::string_view table, std::string_view record_id,
                      const nlohmann::json& saved_row, std::string_view command_id, long long version,
                      nlohmann::json& payload);

}  // namespace orvik_sync::product_edit
