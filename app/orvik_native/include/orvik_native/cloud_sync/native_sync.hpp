#pragma once
// The App's handle on the core's cloud sync engine for one open workspace:
// binding it to the cloud, uploading the outbox, pulling remote changes and
// reporting the engine's state. The App decides when to call; each call has a
// fixed time limit (sync_deadline.hpp). Core failures arrive unchanged and are
// never retried.

#include <QCoroTask>
#include <memory>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/cloud_sync/sync_records.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::cloud_sync {

inline constexpr const char* kCloudSyncUnavailable = "Cloud sync is not available in this version.";

class NativeSync {
  public:
    explicit NativeSync(std::shared_ptr<workspace::NativeWorkspace> workspace) : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    QCoro::Task<void> configure(CloudSyncSetup setup);
    // An upload that runs out of time is an answer: nothing uploaded, the reason in error.
    QCoro::Task<SyncFlush> flush();
    QCoro::Task<SyncPull> pull();
    QCoro::Task<void> wake();
    QCoro::Task<void> hardSync();
    // The cloud's current download endpoint, or none.
    QCoro::Task<std::optional<std::string>> refreshPullEndpoint();
    QCoro::Task<SyncStatus> status();
    QCoro::Task<CloudSummary> fetchSummary();
    // Asked in the caller's order; answered in the core's.
    QCoro::Task<std::vector<CloudConflictRecord>> fetchConflicts(std::vector<CloudRecordRefView> refs);
    // A page of the cloud command inbox; its "nextBeforeSequence" is the next, older page.
    QCoro::Task<nlohmann::json> commandDiagnostics(std::string actorUserId, std::optional<std::int64_t> beforeSequence);
    QCoro::Task<nlohmann::json> inspectQueueRecovery(std::string reviewerId);
    // Outbox items for tables the cloud never accepts.
    QCoro::Task<std::int64_t> undeliverableCount();
    // Removes them; answers how many went.
    QCoro::Task<std::int64_t> purgeUndeliverable();
    // True when a sync configuration existed and was dropped.
    QCoro::Task<bool> forget();

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_native::cloud_sync
