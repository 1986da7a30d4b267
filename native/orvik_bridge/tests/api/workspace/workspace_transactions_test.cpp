#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_bridge/registry/thread_name.hpp"
#include <future>
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using bridge_test::category_row;
using bridge_test::failure_of;
using bridge_test::kCompany;
using Tables = std::vector<std::string>;
using namespace std::chrono_literals;

// What the App side of a stream saw; outlives the stream itself.
struct Seen {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Tables> events;
    bool ended = false;

    bool wait_for_events(std::size_t count, std::chrono::milliseconds limit = 2s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return events.size() >= count; });
    }
    bool wait_for_end(std::chrono::milliseconds limit = 2s) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return ended; });
    }
    std::vector<Tables> snapshot() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class RecordingStream final : public ws::TableStream {
  public:
    explicit RecordingStream(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}
    ~RecordingStream() override {
        std::lock_guard lock(seen_->mutex);
        seen_->ended = true;
        seen_->changed.notify_all();
    }
    bool post(const ws::TableChanged& change) override {
        std::lock_guard lock(seen_->mutex);
        seen_->events.push_back(change.tables);
        seen_->changed.notify_all();
        return true;
    }

  private:
    std::shared_ptr<Seen> seen_;
};

std::shared_ptr<Seen> watch(ws::Handle handle) {
    auto seen = std::make_shared<Seen>();
    ws::watch_tables(std::make_shared<RecordingStream>(seen), handle);
    return seen;
}

std::string location_row(const std::string& id) {
    nlohmann::json location = {{"id", id},
                               {"company_id", kCompany},
                               {"name", "Shop"},
                               {"code", "S"},
                               {"version", 1},
                               {"created_at", "2026-01-01T00:00:00.000Z"},
                               {"updated_at", "2026-01-01T00:00:00.000Z"}};
    return location.dump();
}

class AppTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override {
        if (!closed) ws::close_workspace_store(handle);
    }
    std::string workspace() const { return "workspace " + std::to_string(handle); }

    ws::Handle handle = 0;
    bool closed = false;
};

TEST_F(AppTransactionTest, MisuseIsRefusedAndChangesNothing) {
    EXPECT_EQ(failure_of([&] { ws::commit_transaction(handle, 1); }), workspace() + " has no transaction open");
    auto first = ws::begin_transaction(handle);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(failure_of([&] { ws::begin_transaction(handle); }),
              workspace() + " already has a transaction open; finish it before beginning another");
    EXPECT_TRUE(ws::in_transaction(handle));
    ws::commit_transaction(handle, first);
    auto second = ws::begin_transaction(handle);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(failure_of([&] { ws::commit_transaction(handle, first); }),
              "transaction 1 is not the one open on " + workspace());
    EXPECT_TRUE(ws::in_transaction(handle));
    ws::rollback_transaction(handle, second);
    EXPECT_FALSE(ws::in_transaction(handle));
}

TEST_F(AppTransactionTest, RollbackLeavesNoRowsAndNoAnnouncement) {
    auto seen = watch(handle);
    ASSERT_TRUE(seen->wait_for_events(1));
    auto token = ws::begin_transaction(handle);
    ws::save_row(handle, "product_categories", category_row("c1", "Mine"), ws::kBusinessData);
    // Another caller's write lands inside the App transaction too.
    std::thread other(
        [&] { ws::save_row(handle, "product_categories", category_row("c2", "Theirs"), ws::kBusinessData); });
    other.join();
    ws::rollback_transaction(handle, token);
    EXPECT_EQ(ws::read_all(handle, "product_categories"), "[]");
    EXPECT_EQ(bridge_test::queued_count(handle), 0);
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(seen->snapshot(), std::vector<Tables>{Tables{}});
}

TEST_F(AppTransactionTest, CommitAnnouncesOnceNamingEveryTable) {
    auto seen = watch(handle);
    auto token = ws::begin_transaction(handle);
    ws::save_row(handle, "product_categories", category_row("c1", "One"), ws::kBusinessData);
    ws::save_row(handle, "product_categories", category_row("c2", "Two"), ws::kBusinessData);
    ws::save_row(handle, "locations", location_row("l1"), ws::kBusinessData);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(seen->snapshot().size(), 1u) << "an announcement went out before the commit";
    ws::commit_transaction(handle, token);
    ASSERT_TRUE(seen->wait_for_events(2));
    std::this_thread::sleep_for(150ms);
    auto events = seen->snapshot();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], Tables{});
    EXPECT_EQ(events[1], (Tables{"locations", "product_categories"}));
    auto rows = nlohmann::json::parse(ws::read_all(handle, "product_categories"));
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(AppTransactionTest, RecordedSaleWithoutItsOrderRollsEverythingBack) {
    auto token = ws::begin_transaction(handle);
    ws::save_row(handle, "product_categories", category_row("c1", "One"), ws::kBusinessData);
    registry::with_open(handle, [](registry::Open& open) { open.recorded_sales.push_back("so-missing"); });
    EXPECT_EQ(failure_of([&] { ws::commit_transaction(handle, token); }), "TERMINAL_SALE_TRANSACTION_INCOMPLETE");
    EXPECT_FALSE(ws::in_transaction(handle));
    EXPECT_EQ(ws::read_all(handle, "product_categories"), "[]");
    EXPECT_TRUE(registry::with_open(handle, [](registry::Open& open) { return open.recorded_sales.empty(); }));
}

TEST_F(AppTransactionTest, FailedCommitLeavesNoTransactionBehind) {
    // A deferred key that is dangling at commit makes the final release fail.
    registry::with_store(handle, [](orvik_store::store::Store& store) {
        store.connection().exec(
            "PRAGMA foreign_keys = ON;"
            "CREATE TABLE test_parent (id TEXT PRIMARY KEY);"
            "CREATE TABLE test_child (parent_id TEXT REFERENCES test_parent (id) DEFERRABLE INITIALLY DEFERRED)");
    });
    auto seen = watch(handle);
    ASSERT_TRUE(seen->wait_for_events(1));
    auto token = ws::begin_transaction(handle);
    ws::save_row(handle, "product_categories", category_row("c1", "Lost"), ws::kBusinessData);
    registry::with_store(handle, [](orvik_store::store::Store& store) {
        store.connection().exec("INSERT INTO test_child (parent_id) VALUES ('nobody')");
    });
    EXPECT_NE(failure_of([&] { ws::commit_transaction(handle, token); }), "(answered)");
    EXPECT_FALSE(ws::in_transaction(handle));
    EXPECT_EQ(failure_of([&] { ws::rollback_transaction(handle, token); }), workspace() + " has no transaction open");

    // Nothing of it stays open: the connection is back in autocommit and a
    // later write is committed and announced on its own.
    EXPECT_TRUE(registry::with_store(handle, [](orvik_store::store::Store& store) {
        if (store.depth() != 0) return false;
        store.connection().exec("BEGIN; ROLLBACK");  // refused inside an open transaction
        return true;
    }));
    EXPECT_EQ(ws::read_all(handle, "product_categories"), "[]");
    ws::save_row(handle, "locations", location_row("l1"), ws::kBusinessData);
    ASSERT_TRUE(seen->wait_for_events(2));
    EXPECT_EQ(ws::begin_transaction(handle), token + 1) << "a token was issued twice";
    ws::rollback_transaction(handle, token + 1);
}

TEST_F(AppTransactionTest, WatchWhoseAppSideIsGoneAtOnceIsUnregistered) {
    struct GoneStream final : ws::TableStream {
        std::shared_ptr<std::atomic<int>> posts = std::make_shared<std::atomic<int>>(0);
        bool post(const ws::TableChanged&) override {
            ++*posts;
            return false;
        }
    };
    auto stream = std::make_shared<GoneStream>();
    auto posts = stream->posts;
    std::weak_ptr<GoneStream> held = stream;
    ws::watch_tables(std::move(stream), handle);
    EXPECT_EQ(posts->load(), 1);
    EXPECT_TRUE(held.expired()) << "a watch thread kept the stream";
    EXPECT_EQ(ws::stop_watching(handle), 0u);
    ws::save_row(handle, "product_categories", category_row("c1", "One"), ws::kBusinessData);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(posts->load(), 1);
}

// A stream that throws cannot take the event: the watch ends as if the App
// were gone, instead of taking the process down with its thread.
TEST_F(AppTransactionTest, WatchWhoseStreamThrowsEndsQuietly) {
    struct ThrowingStream final : ws::TableStream {
        std::shared_ptr<Seen> seen;
        bool throw_first;
        ThrowingStream(std::shared_ptr<Seen> s, bool first) : seen(std::move(s)), throw_first(first) {}
        ~ThrowingStream() override {
            std::lock_guard lock(seen->mutex);
            seen->ended = true;
            seen->changed.notify_all();
        }
        bool post(const ws::TableChanged& change) override {
            if (throw_first || !change.tables.empty()) throw std::runtime_error("the App side failed");
            std::lock_guard lock(seen->mutex);
            seen->events.push_back(change.tables);
            seen->changed.notify_all();
            return true;
        }
    };
    for (bool throw_first : {true, false}) {
        SCOPED_TRACE(throw_first ? "first event" : "later event");
        auto seen = std::make_shared<Seen>();
        EXPECT_EQ(failure_of([&] { ws::watch_tables(std::make_shared<ThrowingStream>(seen, throw_first), handle); }),
                  "(answered)");
        ws::save_row(handle, "product_categories", category_row(throw_first ? "c1" : "c2", "One"), ws::kBusinessData);
        EXPECT_TRUE(seen->wait_for_end());
        // The watch unregisters itself before it lets the stream go.
        EXPECT_EQ(ws::stop_watching(handle), 0u);
    }
}

TEST_F(AppTransactionTest, WatchesStopOnRequestAndEndWithTheWorkspace) {
    auto a = watch(handle);
    auto b = watch(handle);
    EXPECT_TRUE(a->wait_for_events(1));
    EXPECT_EQ(ws::watcher_count(handle), 2u);
    EXPECT_EQ(ws::stop_watching(handle), 2u);
    EXPECT_EQ(ws::stop_watching(handle), 0u);
    EXPECT_TRUE(a->wait_for_end());
    EXPECT_TRUE(b->wait_for_end());

    auto c = watch(handle);
    ws::save_row(handle, "product_categories", category_row("c1", "One"), ws::kBusinessData);
    ASSERT_TRUE(c->wait_for_events(2));
    ws::close_workspace_store(handle);
    closed = true;
    EXPECT_TRUE(c->wait_for_end());
    EXPECT_EQ(failure_of([&] { watch(handle); }), workspace() + " is not open");
}

TEST_F(AppTransactionTest, WatchThreadKeepsItsFullNameAndGivesTheOsTheCutForm) {
    struct NameStream final : ws::TableStream {
        std::promise<std::string> name;
        bool asked = false;
        bool post(const ws::TableChanged& change) override {
            if (!change.tables.empty() && !asked) {
                asked = true;
                name.set_value(orvik_bridge::registry::current_thread_name());
            }
            return true;
        }
    };
    auto stream = std::make_shared<NameStream>();
    auto name = stream->name.get_future();
    ws::watch_tables(stream, handle);
    stream.reset();
    ws::save_row(handle, "product_categories", category_row("c1", "One"), ws::kBusinessData);
    ASSERT_EQ(name.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(name.get(), "orvik-workspace-watch-" + std::to_string(handle));
}

}  // namespace
