#include "orvik_native/policies/native_policy_proposals.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/operations_workspace.hpp"
#include "support/unavailable_expect.hpp"

namespace native_policy_proposals_test {

using namespace orvik_native::policies;
using operations_test::endingOf;
using operations_test::NamedCall;

TEST(NativePolicyProposalsTest, EveryCallFailsAsUnavailable) {
    operations_test::OperationsWorkspace fixture;
    NativePolicyProposals proposals(fixture.shared());
    const std::string body = R"([{"operation":"stock.adjust"}])";
    const NamedCall calls[] = {
        {"list", [&] { return endingOf(proposals.list("wu-1")); }},
        {"queue", [&] { return endingOf(proposals.queue("wu-1", body, "https://office.test")); }},
        {"begin", [&] { return endingOf(proposals.begin("wu-1", "https://office.test", "key-1")); }},
        {"finish accepted",
         [&] { return endingOf(proposals.finish("wu-1", "key-1", R"({"id":"p","version":2,"digest":"d"})", {})); }},
        {"finish unconfirmed",
         [&] { return endingOf(proposals.finish("wu-1", "key-1", std::nullopt, kPolicyResponseUnconfirmed)); }},
    };
    for (const auto& call : calls) EXPECT_EQ(call.ending(), kPolicyProposalsUnavailable) << call.name;
}

}  // namespace native_policy_proposals_test
