// Every call here is written over the core's sync operation it belongs to;
// this build has no sync engine, so in place of that call each one fails with
// kCloudSyncUnavailable before anything is sent. Time limits are checked first.

#include "orvik_native/cloud_sync/native_sync.hpp"

#include <nlohmann/json.hpp>

#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"
#include "orvik_native/cloud_sync/sync_deadline.hpp"

namespace orvik_native::cloud_sync {

using bridge::missingCoreOperation;

QCoro::Task<void> NativeSync::configure([[maybe_unused]] CloudSyncSetup setup) {
    missingCoreOperation<void>(kCloudSyncUnavailable);
    co_return;
}

QCoro::Task<SyncFlush> NativeSync::flush() {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kFlushLimit);
    co_return missingCoreOperation<SyncFlush>(kCloudSyncUnavailable);
}

QCoro::Task<SyncPull> NativeSync::pull() {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kPullLimit);
    missingCoreOperation<void>(kCloudSyncUnavailable);
    // Whatever the core counts, the App keeps nothing of it.
    co_return SyncPull{};
}

QCoro::Task<void> NativeSync::wake() {
    missingCoreOperation<void>(kCloudSyncUnavailable);
    co_return;
}

QCoro::Task<void> NativeSync::hardSync() {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kHardSyncLimit);
    missingCoreOperation<void>(kCloudSyncUnavailable);
    co_return;
}

QCoro::Task<std::optional<std::string>> NativeSync::refreshPullEndpoint() {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kPullEndpointLimit);
    co_return missingCoreOperation<std::optional<std::string>>(kCloudSyncUnavailable);
}

QCoro::Task<SyncStatus> NativeSync::status() { co_return missingCoreOperation<SyncStatus>(kCloudSyncUnavailable); }

QCoro::Task<CloudSummary> NativeSync::fetchSummary() {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kSummaryLimit);
    co_return missingCoreOperation<CloudSummary>(kCloudSyncUnavailable);
}

QCoro::Task<std::vector<CloudConflictRecord>> NativeSync::fetchConflicts(
    [[maybe_unused]] std::vector<CloudRecordRefView> refs) {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kConflictsLimit);
    co_return missingCoreOperation<std::vector<CloudConflictRecord>>(kCloudSyncUnavailable);
}

QCoro::Task<nlohmann::json> NativeSync::commandDiagnostics(
    [[maybe_unused]] std::string actorUserId, [[maybe_unused]] std::optional<std::int64_t> beforeSequence) {
    const std::string page = missingCoreOperation<std::string>(kCloudSyncUnavailable);
    co_return bridge::objectAnswer(page, "The command inbox page");
}

QCoro::Task<nlohmann::json> NativeSync::inspectQueueRecovery([[maybe_unused]] std::string reviewerId) {
    [[maybe_unused]] const auto seconds = syncDeadlineSeconds(kQueueRecoveryLimit);
    const std::string review = missingCoreOperation<std::string>(kCloudSyncUnavailable);
    co_return bridge::objectAnswer(review, "The queue recovery review");
}

QCoro::Task<std::int64_t> NativeSync::undeliverableCount() {
    co_return missingCoreOperation<std::int64_t>(kCloudSyncUnavailable);
}

QCoro::Task<std::int64_t> NativeSync::purgeUndeliverable() {
    co_return missingCoreOperation<std::int64_t>(kCloudSyncUnavailable);
}

QCoro::Task<bool> NativeSync::forget() { co_return missingCoreOperation<bool>(kCloudSyncUnavailable); }

}  // namespace orvik_native::cloud_sync
