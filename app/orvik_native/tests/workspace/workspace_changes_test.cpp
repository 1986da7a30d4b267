#include "orvik_native/workspace/workspace_changes.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/completion.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using orvik_native::bridge::onBridge;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::Completion;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::Subscription;
using orvik_native::workspace::TransactionScope;
using orvik_native::workspace::WriteWiring;
namespace core = orvik_bridge::api::workspace;

// What one watch stream delivered, and where.
struct Heard {
    std::vector<std::size_t> values;  // rows per emitted value
    std::vector<std::string> errors;
    bool offTheEventLoop = false;
    Subscription subscription;

    template <class Stream>
    void listenTo(Stream stream) {
        subscription = stream.listen(
            [this](const auto& rows) {
                offTheEventLoop |= QThread::currentThread() != QCoreApplication::instance()->thread();
                values.push_back(rows.size());
            },
            [this](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    errors.push_back(e.what());
                }
            });
    }
};

class WorkspaceChangesTest : public ::testing::Test {
  protected:
    void SetUp() override { workspace = memoryWorkspace(); }
    void TearDown() override {
        if (!workspace->closed()) waitForTask(workspace->close());
    }
    // Saved straight through the core from a thread of its own.
    void saveFromAnotherThread(const std::string& table, const TestRow& saved) {
        const auto handle = workspace->handle();
        const std::string text = testRowToJson(saved).dump();
        std::thread writer([&] { core::save_row(handle, table, text, core::kBusinessData); });
        writer.join();
    }
    std::function<QCoro::Task<std::vector<TestRow>>()> readAllOf(const std::string& table, int* loads = nullptr) {
        auto ws = workspace;
        const auto* codec = &testCodec(table);
        return [ws, codec, loads]() -> QCoro::Task<std::vector<TestRow>> {
            if (loads) ++*loads;
            co_return co_await ws->readAll(*codec);
        };
    }
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(WorkspaceChangesTest, TheFirstValueComesAfterRegistrationWithoutAnyCommit) {
    int loads = 0;
    Heard heard;
    heard.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &loads)));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));
    turnFor(std::chrono::milliseconds(50));
    EXPECT_EQ(heard.values, (std::vector<std::size_t>{0}));
    EXPECT_EQ(loads, 1);
}

TEST_F(WorkspaceChangesTest, ACommitOnAnotherThreadReachesEveryWatcherOnceOnTheEventLoopAfterTheCommit) {
    Heard first, second, suppliers;
    auto repository = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    first.listenTo(repository.watchAll());
    second.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers")));
    suppliers.listenTo(workspace->watching<std::vector<TestRow>>("suppliers", readAllOf("suppliers")));
    ASSERT_TRUE(waitUntil([&] { return first.values.size() == 1 && second.values.size() == 1; }));

    saveFromAnotherThread("customers", customer("c-1", "Amina"));
    ASSERT_TRUE(waitUntil([&] { return first.values.size() == 2 && second.values.size() == 2; }));
    turnFor(std::chrono::milliseconds(150));
    // Once each, and the reload saw the committed row.
    EXPECT_EQ(first.values, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(second.values, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(suppliers.values, (std::vector<std::size_t>{0}));
    EXPECT_FALSE(first.offTheEventLoop || second.offTheEventLoop);
}

TEST_F(WorkspaceChangesTest, ARolledBackTransactionTicksNothingAndACommittedOneTicksOnce) {
    int loads = 0;
    Heard customers, suppliers;
    auto repository = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    customers.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &loads)));
    suppliers.listenTo(workspace->watching<std::vector<TestRow>>("suppliers", readAllOf("suppliers")));
    ASSERT_TRUE(waitUntil([&] { return customers.values.size() == 1 && suppliers.values.size() == 1; }));

    EXPECT_NE(failureOf(workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
                  co_await repository.save(customer("c-1", "Amina"));
                  throw std::runtime_error("abandoned");
              })),
              "");
    // Announcements arrive in commit order: once the later commit is heard,
    // anything of the rolled-back transaction would have been heard first.
    saveFromAnotherThread("suppliers", row("s-1", {{"name", "Mazao"}}));
    ASSERT_TRUE(waitUntil([&] { return suppliers.values.size() == 2; }));
    EXPECT_EQ(customers.values, (std::vector<std::size_t>{0}));
    EXPECT_EQ(loads, 1);

    // Two writes in one committed transaction: one announcement, one reload.
    waitForTask(workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
        co_await repository.save(customer("c-1", "Amina"));
        co_await repository.save(customer("c-2", "Baraka"));
    }));
    ASSERT_TRUE(waitUntil([&] { return customers.values.size() == 2; }));
    turnFor(std::chrono::milliseconds(150));
    EXPECT_EQ(customers.values, (std::vector<std::size_t>{0, 2}));
}

TEST_F(WorkspaceChangesTest, CommitsDuringOneLoadCauseExactlyOneMoreLoad) {
    int loads = 0;
    std::optional<Completion> held;
    auto ws = workspace;
    auto slowLoad = [&, ws]() -> QCoro::Task<std::vector<TestRow>> {
        ++loads;
        if (loads == 2) {
            held.emplace();
            co_await *held;
        }
        co_return co_await ws->readAll(testCodec("customers"));
    };
    Heard heard;
    heard.listenTo(workspace->watching<std::vector<TestRow>>("customers", slowLoad));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));

    saveFromAnotherThread("customers", customer("c-1", "Amina"));
    ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));  // the second load is stuck
    int commits = 0;
    auto counter = workspace->changes()->anyCommit().listen([&] { ++commits; });
    saveFromAnotherThread("customers", customer("c-2", "Baraka"));
    saveFromAnotherThread("customers", customer("c-3", "Chausiku"));
    ASSERT_TRUE(waitUntil([&] { return commits == 2; }));  // both ticks arrived during the load
    held->complete();
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 3; }));
    turnFor(std::chrono::milliseconds(100));
    EXPECT_EQ(loads, 3);
    // The held load emits first, then the one reload the two ticks asked for.
    EXPECT_EQ(heard.values, (std::vector<std::size_t>{0, 3, 3}));
}

TEST_F(WorkspaceChangesTest, UnwatchedTablesTickOnlyTheEveryCommitStream) {
    int everyCommitLoads = 0, customerLoads = 0;
    Heard every, customers;
    auto ws = workspace;
    every.listenTo(workspace->watchingEveryCommit<std::vector<TestRow>>([&, ws]() -> QCoro::Task<std::vector<TestRow>> {
        ++everyCommitLoads;
        co_return co_await ws->readAll(testCodec("suppliers"));
    }));
    customers.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &customerLoads)));
    ASSERT_TRUE(waitUntil([&] { return every.values.size() == 1 && customers.values.size() == 1; }));

    saveFromAnotherThread("suppliers", row("s-1", {{"name", "Mazao"}}));
    ASSERT_TRUE(waitUntil([&] { return every.values.size() == 2; }));
    turnFor(std::chrono::milliseconds(100));
    EXPECT_EQ(every.values, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(customerLoads, 1);
}

TEST_F(WorkspaceChangesTest, AWatchOverSeveralTablesMergesTheirTicks) {
    int loads = 0;
    Heard heard;
    heard.listenTo(workspace->watchingTables<std::vector<TestRow>>({"customers", "suppliers", "customers"},
                                                                   readAllOf("customers", &loads)));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));
    saveFromAnotherThread("suppliers", row("s-1", {{"name", "Mazao"}}));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 2; }));
    // One commit touching two watched tables: at most one load plus one reload.
    auto customersRepo = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    auto suppliersRepo = workspace->repository(testCodec("suppliers"), WriteWiring::BusinessWrites);
    const TestRow shamba = row("s-2", {{"name", "Shamba"}});
    waitForTask(workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
        co_await customersRepo.save(customer("c-1", "Amina"));
        co_await suppliersRepo.save(shamba);
    }));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() >= 3; }));
    turnFor(std::chrono::milliseconds(150));
    EXPECT_GE(loads, 3);
    EXPECT_LE(loads, 4);
    EXPECT_EQ(heard.values.back(), 1U);
}

TEST_F(WorkspaceChangesTest, AFailingLoadEmitsOneErrorAndTheNextTickLoadsAgain) {
    int loads = 0;
    auto ws = workspace;
    Heard heard;
    heard.listenTo(
        workspace->watching<std::vector<TestRow>>("customers", [&, ws]() -> QCoro::Task<std::vector<TestRow>> {
            if (++loads == 2) throw std::runtime_error("the list could not be read");
            co_return co_await ws->readAll(testCodec("customers"));
        }));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));
    saveFromAnotherThread("customers", customer("c-1", "Amina"));
    ASSERT_TRUE(waitUntil([&] { return heard.errors.size() == 1; }));
    saveFromAnotherThread("customers", customer("c-2", "Baraka"));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 2; }));
    EXPECT_EQ(heard.errors, (std::vector<std::string>{"the list could not be read"}));
    EXPECT_EQ(heard.values, (std::vector<std::size_t>{0, 2}));
}

TEST_F(WorkspaceChangesTest, ACancelledWatchHearsNothingMore) {
    int loads = 0;
    Heard heard;
    heard.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &loads)));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));
    heard.subscription.cancel();
    EXPECT_EQ(workspace->changes()->ticks("customers").listenerCount(), 0U);
    saveFromAnotherThread("customers", customer("c-1", "Amina"));
    turnFor(std::chrono::milliseconds(150));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(heard.values.size(), 1U);
}

TEST_F(WorkspaceChangesTest, ClosingEndsEveryWatchAndLaterCallsFailWithTheCoresSentence) {
    int loads = 0;
    Heard before;
    auto repository = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    before.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &loads)));
    ASSERT_TRUE(waitUntil([&] { return before.values.size() == 1; }));
    const auto handle = workspace->handle();
    ASSERT_EQ(core::watcher_count(handle), 1U);

    waitForTask(workspace->close());
    EXPECT_TRUE(workspace->changes()->disposed());
    EXPECT_EQ(workspace->changes()->ticks("customers").listenerCount(), 0U);

    // A watch listened to now reports the closed workspace once and never loads.
    int lateLoads = 0;
    Heard after;
    after.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers", &lateLoads)));
    ASSERT_TRUE(waitUntil([&] { return after.errors.size() == 1; }));
    turnFor(std::chrono::milliseconds(50));
    EXPECT_EQ(after.errors, (std::vector<std::string>{"this workspace has been closed"}));
    EXPECT_TRUE(after.values.empty());
    EXPECT_EQ(lateLoads, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(before.errors.empty());

    const std::string notOpen = "workspace " + std::to_string(handle) + " is not open";
    EXPECT_EQ(failureOf(repository.all()), notOpen);
    EXPECT_EQ(failureOf(repository.save(customer("c-1", "Amina"))), notOpen);
    EXPECT_EQ(failureOf(workspace->transaction([](TransactionScope) -> QCoro::Task<void> { co_return; })), notOpen);
}

TEST_F(WorkspaceChangesTest, AHubThatCouldNotSubscribeReportsTheSameFailureToEveryWatch) {
    // The store closes behind the App's back: the hub's start fails for good.
    const auto handle = workspace->handle();
    core::close_workspace_store(handle);
    const std::string notOpen = "workspace " + std::to_string(handle) + " is not open";
    Heard first, second;
    first.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers")));
    ASSERT_TRUE(waitUntil([&] { return first.errors.size() == 1; }));
    second.listenTo(workspace->watching<std::vector<TestRow>>("suppliers", readAllOf("suppliers")));
    ASSERT_TRUE(waitUntil([&] { return second.errors.size() == 1; }));
    EXPECT_EQ(first.errors.front(), notOpen);
    EXPECT_EQ(second.errors.front(), notOpen);
    EXPECT_TRUE(first.values.empty() && second.values.empty());
    EXPECT_NE(failureOf(workspace->close()), "");
}

// The core's stream handlers, driven directly: the real core always registers
// before it announces, so these orders cannot be produced through it.
TEST_F(WorkspaceChangesTest, AStreamThatEndsBeforeRegistrationFailsTheStartForEveryWatch) {
    auto changes = workspace->changes();
    Completion started = changes->start();
    changes->streamEnded();  // before the queued registration event is handled
    Heard first, second;
    first.listenTo(workspace->watching<std::vector<TestRow>>("customers", readAllOf("customers")));
    ASSERT_TRUE(waitUntil([&] { return first.errors.size() == 1; }));
    second.listenTo(workspace->watchingEveryCommit<std::vector<TestRow>>(readAllOf("suppliers")));
    ASSERT_TRUE(waitUntil([&] { return second.errors.size() == 1; }));
    EXPECT_EQ(first.errors.front(), "the change stream ended before it was registered");
    EXPECT_EQ(second.errors.front(), "the change stream ended before it was registered");
    EXPECT_TRUE(first.values.empty() && second.values.empty());
}

TEST_F(WorkspaceChangesTest, AnAnnouncementNamingNoTableAfterStartTicksNothing) {
    Heard heard;
    int loads = 0;
    heard.listenTo(workspace->watchingEveryCommit<std::vector<TestRow>>(readAllOf("customers", &loads)));
    ASSERT_TRUE(waitUntil([&] { return heard.values.size() == 1; }));
    int customerTicks = 0, commitTicks = 0;
    auto customers = workspace->changes()->ticks("customers").listen([&] { ++customerTicks; });
    auto commits = workspace->changes()->anyCommit().listen([&] { ++commitTicks; });
    workspace->changes()->announced({});
    turnFor(std::chrono::milliseconds(50));
    EXPECT_EQ(commitTicks, 0);
    EXPECT_EQ(loads, 1);
    // A table named twice ticks its stream twice and the every-commit stream once.
    workspace->changes()->announced({"customers", "customers", "nobody_watches"});
    EXPECT_EQ(customerTicks, 2);
    EXPECT_EQ(commitTicks, 1);
}

}  // namespace
