#include "orvik_native/workspace/workspace_transaction.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using orvik_native::bridge::onBridge;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::hasTransactionQueue;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::TransactionScope;
using orvik_native::workspace::WriteWiring;
namespace core = orvik_bridge::api::workspace;

struct SaleFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WorkspaceTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override { workspace = memoryWorkspace(); }
    void TearDown() override {
        if (!workspace->closed()) waitForTask(workspace->close());
    }
    std::size_t count(const std::string& table) { return waitForTask(workspace->readAll(testCodec(table))).size(); }
    // The core's own view, asked on a worker.
    QCoro::Task<bool> coreInTransaction(std::int64_t handle) {
        co_return co_await onBridge([handle] { return core::in_transaction(handle); });
    }
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(WorkspaceTransactionTest, AFailureRollsBackEveryRepositorysWritesAndReachesTheCallerUnchanged) {
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    auto suppliers = workspace->repository(testCodec("suppliers"), WriteWiring::BusinessWrites);
    const TestRow mazao = row("s-1", {{"name", "Mazao Ltd"}});
    auto run = workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
        co_await customers.save(customer("c-1", "Amina"));
        co_await suppliers.save(mazao);
        co_await customers.saveAll(std::vector<TestRow>(1, customer("c-2", "Baraka")));
        throw SaleFailed("the till refused the tender");
    });
    try {
        waitForTask(std::move(run));
        FAIL() << "committed";
    } catch (const SaleFailed& error) {
        EXPECT_STREQ(error.what(), "the till refused the tender");
    }
    EXPECT_EQ(count("customers"), 0U);
    EXPECT_EQ(count("suppliers"), 0U);
    EXPECT_FALSE(hasTransactionQueue(workspace->handle()));

    // The same writes commit together when the action succeeds, and the value comes back.
    const int answer = waitForTask(workspace->transaction([&](TransactionScope) -> QCoro::Task<int> {
        co_await customers.save(customer("c-1", "Amina"));
        co_await suppliers.save(mazao);
        co_return 42;
    }));
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(count("customers"), 1U);
    EXPECT_EQ(count("suppliers"), 1U);
}

TEST_F(WorkspaceTransactionTest, ANestedTransactionOnTheSameHandleRunsInsideTheOpenOne) {
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    std::vector<std::string> seen;
    // A nested call that queued behind its own transaction would never end.
    const std::string failure = failureWithin(workspace->transaction([&](TransactionScope scope) -> QCoro::Task<void> {
        co_await customers.save(customer("c-1", "Amina"));
        // A second begin on the handle would fail in the core: inline means none is made.
        co_await workspace->transaction(scope, [&](TransactionScope inner) -> QCoro::Task<void> {
            EXPECT_EQ(inner.handle, workspace->handle());
            co_await customers.save(customer("c-2", "Baraka"));
            seen.push_back("inner");
        });
        seen.push_back(co_await coreInTransaction(workspace->handle()) ? "still open" : "committed early");
        throw SaleFailed("undo both");
    }));
    EXPECT_EQ(failure, "undo both");
    EXPECT_EQ(seen, (std::vector<std::string>{"inner", "still open"}));
    // The inner write belonged to the outer transaction and was rolled back with it.
    EXPECT_EQ(count("customers"), 0U);
}

TEST_F(WorkspaceTransactionTest, ATransactionOnAnotherHandleQueuesThereAndDoesNotRunInline) {
    auto other = memoryWorkspace();
    std::vector<std::string> seen;
    waitForTask(workspace->transaction([&](TransactionScope scope) -> QCoro::Task<void> {
        co_await other->transaction(scope, [&](TransactionScope inner) -> QCoro::Task<void> {
            EXPECT_EQ(inner.handle, other->handle());
            seen.push_back(co_await coreInTransaction(other->handle()) ? "other open" : "other not open");
        });
        seen.push_back(co_await coreInTransaction(other->handle()) ? "other left open" : "other committed");
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"other open", "other committed"}));
    waitForTask(other->close());
}

TEST_F(WorkspaceTransactionTest, TransactionsOfOneHandleRunOneAfterAnotherInCallOrderPastAFailure) {
    std::vector<std::string> log;
    auto step = [&](std::string name, bool fail) {
        return workspace->transaction([&log, name, fail, this](TransactionScope) -> QCoro::Task<void> {
            log.push_back("begin " + name);
            // Give the others every chance to interleave.
            co_await onBridge([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
            EXPECT_TRUE(co_await coreInTransaction(workspace->handle()));
            log.push_back("end " + name);
            if (fail) throw SaleFailed(name);
        });
    };
    auto first = step("1", false);
    auto second = step("2", true);
    auto third = step("3", false);
    EXPECT_TRUE(hasTransactionQueue(workspace->handle()));
    waitForTask(std::move(first));
    EXPECT_THROW(waitForTask(std::move(second)), SaleFailed);
    waitForTask(std::move(third));
    EXPECT_EQ(log, (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}));
    EXPECT_FALSE(hasTransactionQueue(workspace->handle()));
}

TEST_F(WorkspaceTransactionTest, TheActionsErrorWinsOverAFailedRollback) {
    const auto handle = workspace->handle();
    auto run = workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
        // The handle goes away under the transaction: the rollback itself fails.
        co_await onBridge([handle] { core::close_workspace_store(handle); });
        throw SaleFailed("the action's own failure");
    });
    try {
        waitForTask(std::move(run));
        FAIL() << "no failure";
    } catch (const SaleFailed& error) {
        EXPECT_STREQ(error.what(), "the action's own failure");
    }
    EXPECT_FALSE(hasTransactionQueue(handle));
    // A later transaction fails to begin with the core's sentence, and nothing stays queued.
    EXPECT_EQ(failureOf(workspace->transaction([](TransactionScope) -> QCoro::Task<void> { co_return; })),
              "workspace " + std::to_string(handle) + " is not open");
    EXPECT_FALSE(hasTransactionQueue(handle));
    // The store is gone already; closing the App's side must still end cleanly.
    EXPECT_NE(failureOf(workspace->close()), "");
}

TEST_F(WorkspaceTransactionTest, ACoreTransactionOpenedBehindTheRunnersBackIsTheCoresRefusal) {
    const auto handle = workspace->handle();
    const auto token = core::begin_transaction(handle);
    EXPECT_EQ(
        failureOf(workspace->transaction([](TransactionScope) -> QCoro::Task<void> { co_return; })),
        "workspace " + std::to_string(handle) + " already has a transaction open; finish it before beginning another");
    core::rollback_transaction(handle, token);
    EXPECT_FALSE(hasTransactionQueue(handle));
}

}  // namespace
