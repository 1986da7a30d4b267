// Every call here is written over the core's policy proposal operation it
// belongs to; this build has no proposal queue, so in place of that call each
// one fails with kPolicyProposalsUnavailable before anything is stored.

#include "orvik_native/policies/native_policy_proposals.hpp"

#include <nlohmann/json.hpp>

#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"

namespace orvik_native::policies {

using bridge::missingCoreOperation;

QCoro::Task<std::vector<nlohmann::json>> NativePolicyProposals::list([[maybe_unused]] std::string workspaceUserId) {
    const std::string proposals = missingCoreOperation<std::string>(kPolicyProposalsUnavailable);
    co_return bridge::objectListAnswer(proposals, "The policy proposals");
}

QCoro::Task<nlohmann::json> NativePolicyProposals::queue([[maybe_unused]] std::string workspaceUserId,
                                                         [[maybe_unused]] std::string bodyJson,
                                                         [[maybe_unused]] std::string origin) {
    const std::string proposal = missingCoreOperation<std::string>(kPolicyProposalsUnavailable);
    co_return bridge::objectAnswer(proposal, "The queued policy proposal");
}

QCoro::Task<nlohmann::json> NativePolicyProposals::begin([[maybe_unused]] std::string workspaceUserId,
                                                         [[maybe_unused]] std::string origin,
                                                         [[maybe_unused]] std::string submissionKey) {
    const std::string attempt = missingCoreOperation<std::string>(kPolicyProposalsUnavailable);
    co_return bridge::objectAnswer(attempt, "The policy submission attempt");
}

QCoro::Task<void> NativePolicyProposals::finish([[maybe_unused]] std::string workspaceUserId,
                                                [[maybe_unused]] std::string submissionKey,
                                                [[maybe_unused]] std::optional<std::string> publicationJson,
                                                [[maybe_unused]] std::optional<std::string> errorCode) {
    missingCoreOperation<void>(kPolicyProposalsUnavailable);
    co_return;
}

}  // namespace orvik_native::policies
