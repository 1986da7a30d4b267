#pragma once
// Helpers shared by the document snapshot sources: manifest lookups and the
// errors they raise.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "orvik_store/store/error.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::document_snapshots {

// A manifest entry without a member a step needs (cannot happen with the
// embedded manifest).
store::StoreError internal(std::string_view what);
// A refusal sentence as the store's error.
store::StoreError refusal(std::string_view sentence);

// The manifest entry of a governed table; "Unsupported document" otherwise.
const nlohmann::json& entry(std::string_view table);
const std::string& entry_text(std::string_view table, const char* member);
const nlohmann::json& entry_object(std::string_view table, const char* member);
// snake_case parent column of the table's lines ("sales_quote_id").
std::string parent_column_of(std::string_view table);

}  // namespace orvik_store::document_snapshots
