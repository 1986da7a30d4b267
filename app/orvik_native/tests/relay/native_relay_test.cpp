#include "orvik_native/relay/native_relay.hpp"

#include <gtest/gtest.h>

#include "support/operations_workspace.hpp"
#include "support/unavailable_expect.hpp"

namespace native_relay_test {

using namespace orvik_native::relay;
using operations_test::endingOf;
using operations_test::NamedCall;

TEST(NativeRelayTest, EveryRelayCallFailsAsUnavailable) {
    operations_test::OperationsWorkspace fixture;
    NativeRelay relay(fixture.shared());
    const NamedCall calls[] = {
        {"start", [&] { return endingOf(relay.start("https://relay.test")); }},
        {"stop", [&] { return endingOf(relay.stop()); }},
        {"status", [&] { return endingOf(relay.status()); }},
        {"setAccessToken", [&] { return endingOf(relay.setAccessToken("2026-01-01T00:00:00Z", "null", "t")); }},
        {"config", [&] { return endingOf(relay.config()); }},
        {"putSection", [&] { return endingOf(relay.putSection("hours", "{}", std::nullopt)); }},
        {"resolveConflict", [&] { return endingOf(relay.resolveConflict("hours", RelayConflictKeep::Mine)); }},
        {"previewSnapshot", [&] { return endingOf(relay.previewSnapshot()); }},
        {"claimPage", [&] { return endingOf(relay.claimPage(true, std::nullopt, "corner-shop", false)); }},
        {"uploadLogo",
         [&] {
             return endingOf(relay.uploadLogo({0x89, 0x50}));
         }},
        {"publishNow", [&] { return endingOf(relay.publishNow()); }},
    };
    for (const auto& call : calls) EXPECT_EQ(call.ending(), kRelayUnavailable) << call.name;
}

}  // namespace native_relay_test
