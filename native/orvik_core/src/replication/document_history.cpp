#include "orvik_core/replication/document_history.hpp"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvik_core::replication {

namespace {

bool follows(const Event& event, const Event* current) {
    if (current == nullptr) return !event.parent_id.has_value();
    return event.parent_id.has_value() && *event.parent_id == current->operation_id;
}

}  // namespace

Head head(std::span<const Event> events, bool include_pending) {
    std::unordered_set<std::string_view> seen;
    for (const auto& event : events) {
        if (!seen.insert(event.operation_id).second) return Head{nullptr, "Duplicate document event"};
    }

    const Event* current = nullptr;
    // Each step adds one event, so the walk ends after at most events.size() steps.
    for (std::size_t step = 0; step <= events.size(); ++step) {
        const Event* next = nullptr;
        int candidates = 0;
        for (const auto& event : events) {
            if (event.accepted && follows(event, current)) {
                ++candidates;
                next = &event;
            }
        }
        if (candidates >= 2) return Head{nullptr, "Accepted document history forks"};
        if (candidates == 0) break;
        current = next;
    }
    if (!include_pending) return Head{current, std::nullopt};

    for (std::size_t step = 0; step <= events.size(); ++step) {
        const Event* next = nullptr;
        int candidates = 0;
        for (const auto& event : events) {
            if (!event.accepted && event.active && follows(event, current)) {
                ++candidates;
                next = &event;
            }
        }
        if (candidates != 1) break;
        current = next;
    }
    return Head{current, std::nullopt};
}

}  // namespace orvik_core::replication
