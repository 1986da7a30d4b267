#include "orvik_native/cloud_sync/native_sync.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/cloud_sync/sync_deadline.hpp"
#include "support/operations_workspace.hpp"
#include "support/unavailable_expect.hpp"

namespace native_sync_test {

using namespace std::chrono_literals;
using namespace orvik_native::cloud_sync;
using operations_test::endingOf;
using operations_test::NamedCall;

TEST(SyncDeadlineTest, LimitsBecomeWholeSecondsOfAtLeastOne) {
    struct Case {
        std::chrono::duration<double> limit;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {kFlushLimit, 30}, {kHardSyncLimit, 300}, {kPullLimit, 120}, {kQueueRecoveryLimit, 45}, {0.4s, 1},
        {1.9s, 1},         {2500ms, 2},           {1ns, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(syncDeadlineSeconds(c.limit), c.seconds) << c.limit.count();
}

TEST(SyncDeadlineTest, NoTimeAtAllIsRefusedByName) {
    const std::chrono::duration<double> refused[] = {0s, -1s, -0.5s, std::chrono::duration<double>(std::nan(""))};
    for (const auto& limit : refused) {
        try {
            syncDeadlineSeconds(limit);
            ADD_FAILURE() << limit.count() << " was taken";
        } catch (const DeadlineError& error) {
            EXPECT_STREQ(error.what(), "a driven sync call needs time to run in");
            EXPECT_STREQ(error.name(), "deadline");
        }
    }
}

TEST(SyncRecordsTest, CloudTimesAreReadAsUtcOrNone) {
    EXPECT_FALSE(cloudTime(std::nullopt));
    EXPECT_FALSE(cloudTime(""));  // an empty summary time
    EXPECT_FALSE(cloudTime("yesterday"));
    EXPECT_FALSE(cloudTime("2026-01-02 03:04:05"));
    const auto eastern = cloudTime("2026-01-02T06:04:05+03:00");
    ASSERT_TRUE(eastern);
    EXPECT_EQ(orvik_common::time::iso8601_utc(*eastern), "2026-01-02T03:04:05.000Z");
}

TEST(NativeSyncTest, EveryCallFailsAsUnavailableAndLeavesTheOutboxAlone) {
    operations_test::OperationsWorkspace fixture;
    fixture.saveCategory("cat-1", "Drinks");
    auto& workspace = fixture.workspace();
    const auto queued = orvik_native::bridge::waitForTask(workspace.pendingMutationCount());
    NativeSync sync(fixture.shared());
    CloudSyncSetup setup;
    setup.token = "token";
    setup.uploadEndpoint = "https://cloud.test/upload";
    setup.shapeBaseUrl = "https://cloud.test/shape";
    setup.statusEndpoint = "https://cloud.test/status";
    const NamedCall calls[] = {
        {"configure", [&] { return endingOf(sync.configure(setup)); }},
        {"flush", [&] { return endingOf(sync.flush()); }},
        {"pull", [&] { return endingOf(sync.pull()); }},
        {"wake", [&] { return endingOf(sync.wake()); }},
        {"hardSync", [&] { return endingOf(sync.hardSync()); }},
        {"refreshPullEndpoint", [&] { return endingOf(sync.refreshPullEndpoint()); }},
        {"status", [&] { return endingOf(sync.status()); }},
        {"fetchSummary", [&] { return endingOf(sync.fetchSummary()); }},
        {"fetchConflicts",
         [&] {
             return endingOf(sync.fetchConflicts({{"customers", "c-1"}}));
         }},
        {"commandDiagnostics", [&] { return endingOf(sync.commandDiagnostics("u-1", std::nullopt)); }},
        {"inspectQueueRecovery", [&] { return endingOf(sync.inspectQueueRecovery("u-1")); }},
        {"undeliverableCount", [&] { return endingOf(sync.undeliverableCount()); }},
        {"purgeUndeliverable", [&] { return endingOf(sync.purgeUndeliverable()); }},
        {"forget", [&] { return endingOf(sync.forget()); }},
    };
    for (const auto& call : calls) EXPECT_EQ(call.ending(), kCloudSyncUnavailable) << call.name;
    EXPECT_EQ(orvik_native::bridge::waitForTask(workspace.pendingMutationCount()), queued);
}

}  // namespace native_sync_test
