#pragma once
// Approval-policy proposals written on this device and waiting to be
// published to the cloud, one row per submission key in
// "native_policy_proposals" (created on first use). A workspace backup
// carries them under "nativePolicyProposals"; a restore queues them again.
// Every refusal throws StoreError (WriteRefused) with its sentence.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::policy_proposals {

struct Proposal {
    std::string submission_key;  // the body's "submissionKey", as written
    std::string author_id;       // the body's "workspaceUserId"
    std::string origin;          // the cloud server the proposal is meant for
    std::string body_json;       // the body, byte for byte
    std::int64_t expected_version = 0;
    std::int64_t created_at = 0;  // Unix milliseconds
    std::int64_t attempts = 0;    // publication attempts started
    std::optional<std::int64_t> last_attempt_at;
    std::optional<std::string> last_error;
    std::optional<std::string> publication_json;  // the cloud's confirmation
};

void create_table(sqlite::Connection& connection);

// Checks the origin, the author and the body; (submission key, expected version).
std::pair<std::string, std::int64_t> validate(std::string_view author_id, std::string_view origin,
                                              std::string_view body_json);

// Queues a proposal once per submission key: the same intent again returns
// the stored row, another intent under the key is refused.
Proposal enqueue(store::Store& store, std::string_view author_id, std::string_view origin, std::string_view body_json,
                 std::int64_t created_at);

std::optional<Proposal> get(store::Store& store, std::string_view submission_key);

// The store's proposals as archived proposals {"bodyJson", "companyId",
// "createdAt", "origin"}, by creation time, then submission key.
nlohmann::json export_archived(store::Store& store);

// The JSON array of archived proposals for a backup: the checked elements of
// `previous` (null for none) as {"bodyJson", "companyId", "createdAt",
// "origin"}, those of a submission key the store holds replaced by the
// store's own row, then the store's other proposals.
nlohmann::json snapshot(store::Store& store, const nlohmann::json& previous);

// Queues every archived proposal of a backup again, all or nothing.
void restore_archived(store::Store& store, const nlohmann::json& proposals);

}  // namespace orvik_store::policy_proposals
