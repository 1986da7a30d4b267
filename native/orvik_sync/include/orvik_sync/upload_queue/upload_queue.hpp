#pragma once
// The wire item of one queued outbox write: how the cloud, the LAN hub and the
// archives of document and quote commands see it.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_sync::upload_queue {

using orvik_store::outbox::PendingMutation;

// {"id", "table", "operation", "recordId", "payload", "createdAt"} plus the
// payload's internal "__" keys moved to the top level under their wire names;
// a command outcome gives {"id", "type": "commandOutcome", "createdAt", "payload"}.
nlohmann::json to_json(const PendingMutation& mutation);

// The payload as the cloud receives it: snake_case keys in camelCase, the
// table's key moves, embedded quote lines converted alike. Null when absent.
nlohmann::json cloud_mutation_payload(std::string_view table, const nlohmann::json* payload);

}  // namespace orvik_sync::upload_queue
