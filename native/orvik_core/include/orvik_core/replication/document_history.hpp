#pragma once
// The head of a document's event history: the event that is its current state.

#include <optional>
#include <span>
#include <string>

namespace orvik_core::replication {

// One event of a document's history ("sync_document_nodes").
struct Event {
    std::string operation_id;
    std::optional<std::string> parent_id;
    std::string snapshot;  // the document's snapshot as JSON text; not read by head()
    bool accepted = false;
    bool active = true;
};

struct Head {
    const Event* event = nullptr;        // the head, or nullptr when there is none
    std::optional<std::string> refusal;  // "Duplicate document event" or "Accepted document history forks"

    bool refused() const { return refusal.has_value(); }
};

// With include_pending false: the head of the accepted chain. With true: that
// head continued along a single line of active pending events. The returned
// event points into `events`.
Head head(std::span<const Event> events, bool include_pending);

}  // namespace orvik_core::replication
