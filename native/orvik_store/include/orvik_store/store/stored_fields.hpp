#pragma once
// Lets the sender of a document header name the values the store must take
// from the row it already holds (control member "__from_stored").

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::store {

// Consumes "__from_stored" from the header row and, when the document is
// already stored, copies the listed stored fields, resolves the status and
// sets the version to the stored version + 1. Writes nothing itself.
// Throws StoreError (UnknownTable, or the stored-row read's error).
void apply_stored_fields(store::Store& store, std::string_view table, nlohmann::json& row);

}  // namespace orvik_store::store
