#include "orvik_core/replication/document_history.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvik_core::replication::Event;
using orvik_core::replication::head;

Event accepted(const char* id, std::optional<std::string> parent = std::nullopt) {
    return Event{id, std::move(parent), std::string("{\"id\":\"") + id + "\"}", true, true};
}
Event pending(const char* id, std::optional<std::string> parent, bool active = true) {
    return Event{id, std::move(parent), "{}", false, active};
}

struct HistoryCase {
    const char* name;
    std::vector<Event> events;
    const char* accepted_head;  // nullptr: no head; "!..." : refusal text after "!"
    const char* pending_head;
};

void expect_head(const std::vector<Event>& events, bool include_pending, const char* expected, const char* name) {
    auto result = head(events, include_pending);
    std::string expected_text = expected ? expected : "";
    if (!expected_text.empty() && expected_text[0] == '!') {
        ASSERT_TRUE(result.refused()) << name;
        EXPECT_EQ(*result.refusal, expected_text.substr(1)) << name;
        EXPECT_EQ(result.event, nullptr) << name;
        return;
    }
    ASSERT_FALSE(result.refused()) << name << ": " << result.refusal.value_or("");
    if (expected == nullptr) {
        EXPECT_EQ(result.event, nullptr) << name;
    } else {
        ASSERT_NE(result.event, nullptr) << name;
        EXPECT_EQ(result.event->operation_id, expected) << name;
    }
}

TEST(DocumentHistory, HeadTable) {
    const std::vector<HistoryCase> cases = {
        {"no events", {}, nullptr, nullptr},
        {"chain with pending tail", {pending("C", "B"), accepted("B", "A"), accepted("A")}, "B", "C"},
        {"two accepted roots",
         {accepted("A"), accepted("B")},
         "!Accepted document history forks",
         "!Accepted document history forks"},
        {"two accepted children",
         {accepted("A"), accepted("B", "A"), accepted("C", "A")},
         "!Accepted document history forks",
         "!Accepted document history forks"},
        {"two pending children stop at the accepted head",
         {accepted("A"), pending("B", "A"), pending("C", "A")},
         "A",
         "A"},
        {"inactive pending child is ignored", {accepted("A"), pending("B", "A", false)}, "A", "A"},
        {"orphan accepted event has no head", {accepted("B", "X")}, nullptr, nullptr},
        {"pending root without accepted events", {pending("P", std::nullopt)}, nullptr, "P"},
        {"pending line continues", {accepted("A"), pending("B", "A"), pending("C", "B")}, "A", "C"},
        {"duplicate ids refuse off the chain",
         {accepted("A"), pending("Z", "Q", false), accepted("Z", "Y")},
         "!Duplicate document event",
         "!Duplicate document event"},
        {"accepted child of a pending event is not on the accepted chain",
         {accepted("A"), pending("B", "A"), accepted("C", "B")},
         "A",
         "B"},
    };
    for (const auto& c : cases) {
        expect_head(c.events, false, c.accepted_head, c.name);
        expect_head(c.events, true, c.pending_head, c.name);
    }
}

TEST(DocumentHistory, HeadPointsIntoTheGivenEvents) {
    std::vector<Event> events = {accepted("A"), accepted("B", "A")};
    auto result = head(events, false);
    ASSERT_NE(result.event, nullptr);
    EXPECT_EQ(result.event, &events[1]);
    EXPECT_EQ(result.event->snapshot, "{\"id\":\"B\"}");
}

}  // namespace
