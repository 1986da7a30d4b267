#pragma once
// The App's view into the outbox "pending_mutations" of a workspace: what
// waits to be sent, how much, and dropping items another party took over.
// Every call sees only the rows of the workspace's own company.

#include <cstdint>
#include <string>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::outbox {

using workspace::Handle;

// JSON array of queued items in upload order; each item has exactly the keys
// company_id, created_at, id, operation, payload (JSON text or null),
// record_id and table.
std::string pending_mutations(Handle handle);
std::int64_t pending_mutation_count(Handle handle);
// Distinct record ids queued for the table, in no defined order.
std::vector<std::string> pending_record_ids(Handle handle, const std::string& table);
// Drops all of the ids or none, tells the watchers of "pending_mutations", and
// answers how many items are left queued.
std::int64_t forget_pending(Handle handle, const std::vector<std::string>& ids);
// The same drop, answering how many items it removed (counted in the same job,
// so writes queued meanwhile cannot skew it).
std::int64_t forget_pending_removed(Handle handle, const std::vector<std::string>& ids);

}  // namespace orvik_bridge::api::outbox
