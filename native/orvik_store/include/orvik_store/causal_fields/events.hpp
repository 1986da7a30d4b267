#pragma once
// Causal field events: every edit of a governed field as one operation of
// that field's register, kept in "sync_causal_nodes"; the per-company switch
// of causal editing ("sync_causal_capability").

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "orvik_core/replication/causal_field_register.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::causal_fields {

using orvik_core::replication::Operation;
using orvik_core::replication::Register;

void ensure(store::Store& store);

bool enabled(store::Store& store);
void set_enabled(store::Store& store, bool on);

void insert_for(store::Store& store, std::string_view table, std::string_view record_id, std::string_view field,
                const Operation& operation, std::string_view command_id, bool accepted,
                const std::optional<std::string>& custody_hub);
void insert(store::Store& store, std::string_view record_id, std::string_view field, const Operation& operation,
            std::string_view command_id, bool accepted, const std::optional<std::string>& custody_hub);

// Records an event the cloud accepted; answers (table, record id) to reproject.
std::pair<std::string, std::string> accept_event(store::Store& store, const nlohmann::json& event);

Register graph_for(store::Store& store, std::string_view table, std::string_view record_id, std::string_view field,
                   bool only_accepted);
Register graph(store::Store& store, std::string_view record_id, std::string_view field, bool only_accepted);

// History entries of every governed field of the record, by field then operation id.
nlohmann::json history_for(store::Store& store, std::string_view table, std::string_view record_id);
nlohmann::json history(store::Store& store, std::string_view record_id);

// "causal:{events}:{accepted}:{with error}".
std::string revision(store::Store& store);

// A JSON array of texts as an ordered set; throws Replication otherwise.
std::set<std::string> parent_set(const nlohmann::json& value);

}  // namespace orvik_store::causal_fields
