#pragma once
// The App's handle on the store's queue of approval policy proposals for one
// open workspace: a policy edited here is queued, and each attempt to publish
// it to the back office is recorded, so an interrupted publication can be
// resumed or settled later. When and how to send is the submitting code's job.
//
// A proposal is a JSON object with "companyId", "submissionKey",
// "workspaceUserId", "bodyJson", "origin", "expectedVersion", "createdAtMs",
// "attempts", "lastAttemptAtMs", "lastError" and, once accepted,
// "publicationJson" ({"id", "version", "digest"} as JSON text).

#include <QCoroTask>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::policies {

inline constexpr const char* kPolicyProposalsUnavailable =
    "Publishing approval policies is not available in this version.";
// The error code of an attempt whose outcome is unknown.
inline constexpr const char* kPolicyResponseUnconfirmed = "POLICY_RESPONSE_UNCONFIRMED";

class NativePolicyProposals {
  public:
    explicit NativePolicyProposals(std::shared_ptr<workspace::NativeWorkspace> workspace)
        : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    // The user's proposals in the core's order.
    QCoro::Task<std::vector<nlohmann::json>> list(std::string workspaceUserId);
    QCoro::Task<nlohmann::json> queue(std::string workspaceUserId, std::string bodyJson, std::string origin);
    // The started attempt.
    QCoro::Task<nlohmann::json> begin(std::string workspaceUserId, std::string origin, std::string submissionKey);
    // Accepted: publicationJson given; refused or unknown: errorCode given.
    QCoro::Task<void> finish(std::string workspaceUserId, std::string submissionKey,
                             std::optional<std::string> publicationJson, std::optional<std::string> errorCode);

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_native::policies
