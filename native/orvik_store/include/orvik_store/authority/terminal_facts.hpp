#pragma once
// Terminal records ("workspace_terminals") and sale origins
// ("sync_sale_origins") as immutable facts: deriving and checking a terminal
// context, accepting records, recording the origin of a new sale and the
// workspace's terminal authoring flag. Refusals throw StoreError
// (WriteRefused) whose text is the code alone.

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::authority {

// Creates the four terminal side tables when missing.
void ensure_terminal_tables(sqlite::Connection& connection);

// {"authorityHubId", "registrationId", "terminalId", "version": 1} of a
// terminal record; a missing member becomes null.
nlohmann::json terminal_context_of(const nlohmann::json& registration);

// The stored terminal record a context names and matches.
nlohmann::json validate_terminal_context(store::Store& store, const nlohmann::json& terminal_context);

// Every body of the table for the store's company, by id.
std::vector<nlohmann::json> all_terminal_facts(store::Store& store, std::string_view table);

// Stores a terminal record or sale origin; a stored one never changes identity.
void accept_terminal_fact(store::Store& store, std::string_view table, const nlohmann::json& record);

// accept_terminal_fact of each element of the dump's "workspaceTerminals"
// and "saleOrigins" arrays; a missing or non-array member is skipped.
void merge_terminal_facts(store::Store& store, const nlohmann::json& dump);

// Records which terminal authored a sale not yet stored; only inside a
// transaction, and never for an existing sale.
void birth(store::Store& store, std::string_view sales_order_id, const nlohmann::json& terminal_context);

// Never fails: anything unreadable counts as off.
bool authoring_enabled(store::Store& store);
void set_authoring_enabled(store::Store& store, bool enabled);

}  // namespace orvik_store::authority
