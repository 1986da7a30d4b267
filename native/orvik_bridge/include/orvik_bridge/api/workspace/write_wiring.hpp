#pragma once
// How the workspace operations attach the audit log to their writes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/outbox/mutation_sink.hpp"

namespace orvik_bridge::api::workspace {

// The repository hooks: the outbox sink (or none) as given, or wrapped in an
// activity sink with a copy of the workspace's context when note is true.
std::unique_ptr<orvik_store::outbox::MutationSink> with_activity(
    registry::Open& open, bool note, std::unique_ptr<orvik_store::outbox::MutationSink> sink);

// Runs an edit that writes one record outside any repository and, for a
// business write with a known record on a workspace with an activity context
// that is not a LAN seat, notes it in the audit log as an "update".
void noting_activity(registry::Open& open, WriteAccess access, std::string_view table,
                     const std::optional<std::string>& record_id,
                     const std::function<void(orvik_store::store::Store&)>& edit);

// A blank text counts as absent.
std::optional<std::string> non_blank(std::optional<std::string> text);

}  // namespace orvik_bridge::api::workspace
