#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/outbox/outbox.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace outbox = orvik_bridge::api::outbox;
namespace registry = orvik_bridge::registry;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using orvik_store::store::Store;
using namespace std::chrono_literals;

constexpr const char* kOtherCompany = "co-2";

// Names of the tables each announcement carried.
class TableLog final : public ws::TableStream {
  public:
    bool post(const ws::TableChanged& change) override {
        std::lock_guard lock(mutex_);
        events_.push_back(change.tables);
        changed_.notify_all();
        return true;
    }
    bool wait_for_table(const std::string& table, std::chrono::milliseconds limit = 2s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            return std::any_of(events_.begin(), events_.end(), [&](const auto& tables) {
                return std::find(tables.begin(), tables.end(), table) != tables.end();
            });
        });
    }
    bool wait_for_events(std::size_t count, std::chrono::milliseconds limit = 2s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return events_.size() >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<std::string>> events_;
};

class OutboxInspectionTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override {
        if (!closed) ws::close_workspace_store(handle);
    }

    // Queues an item directly; payload null stores SQL NULL.
    void queue(const std::string& id, const std::string& table, const std::string& record_id,
               const char* payload = "{\"b\":1,\"a\":\"x\"}", const std::string& company = kCompany,
               const std::string& operation = "insert") {
        registry::with_store(handle, [&](Store& store) {
            std::string text = payload ? payload : "";
            orvik_store::outbox::store_item(store.connection(), id, company, table, operation, record_id,
                                            payload ? &text : nullptr, "2026-01-02T03:04:05.000Z");
        });
    }
    std::vector<std::string> listed_ids() {
        std::vector<std::string> ids;
        for (const auto& item : json::parse(outbox::pending_mutations(handle))) ids.push_back(item.at("id"));
        return ids;
    }

    ws::Handle handle = 0;
    bool closed = false;
};

TEST_F(OutboxInspectionTest, EmptyQueueAnswersNothing) {
    EXPECT_EQ(outbox::pending_mutations(handle), "[]");
    EXPECT_EQ(outbox::pending_mutation_count(handle), 0);
    EXPECT_TRUE(outbox::pending_record_ids(handle, "sales_orders").empty());
    EXPECT_TRUE(outbox::pending_record_ids(handle, "no_such_table").empty());
}

TEST_F(OutboxInspectionTest, ListsItemsWithPayloadAsTextOrNull) {
    queue("m1", "sales_orders", "so-1");
    queue("m2", "sales_orders", "so-2", nullptr, kCompany, "delete");
    json items = json::parse(outbox::pending_mutations(handle));
    ASSERT_EQ(items.size(), 2u);
    json first = {{"company_id", kCompany}, {"created_at", "2026-01-02T03:04:05.000Z"}, {"id", "m1"},
                  {"operation", "insert"},  {"payload", "{\"a\":\"x\",\"b\":1}"},       {"record_id", "so-1"},
                  {"table", "sales_orders"}};
    EXPECT_EQ(items[0], first);
    EXPECT_TRUE(items[1].at("payload").is_null());
    EXPECT_EQ(items[1].at("operation"), "delete");
    // The payload is a string holding JSON, never a nested object.
    EXPECT_TRUE(items[0].at("payload").is_string());
    EXPECT_FALSE(items[0].contains("sequence"));
    // Keys are written in ascending order.
    std::string text = outbox::pending_mutations(handle);
    EXPECT_LT(text.find("\"company_id\""), text.find("\"created_at\""));
    EXPECT_LT(text.find("\"record_id\""), text.find("\"table\""));
}

TEST_F(OutboxInspectionTest, ListsTerminalsFirstThenBySequence) {
    queue("m1", "sales_orders", "so-1");
    queue("m2", "product_categories", "c-1");
    queue("m3", "workspace_terminals", "t-1");
    EXPECT_EQ(listed_ids(), (std::vector<std::string>{"m3", "m1", "m2"}));
}

TEST_F(OutboxInspectionTest, RecordIdsAreDistinctPerTable) {
    queue("m1", "sales_orders", "so-1");
    queue("m2", "sales_orders", "so-1", nullptr, kCompany, "update");
    queue("m3", "sales_orders", "so-2");
    queue("m4", "sales_quotes", "sq-1");
    auto ids = outbox::pending_record_ids(handle, "sales_orders");
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"so-1", "so-2"}));
    EXPECT_EQ(outbox::pending_record_ids(handle, "sales_quotes"), std::vector<std::string>{"sq-1"});
    EXPECT_EQ(outbox::pending_mutation_count(handle), 4);
}

TEST_F(OutboxInspectionTest, OtherCompanysRowsAreNeverSeenOrForgotten) {
    queue("mine", "sales_orders", "so-1");
    queue("theirs", "sales_orders", "so-9", "{}", kOtherCompany);
    EXPECT_EQ(listed_ids(), std::vector<std::string>{"mine"});
    EXPECT_EQ(outbox::pending_mutation_count(handle), 1);
    EXPECT_EQ(outbox::pending_record_ids(handle, "sales_orders"), std::vector<std::string>{"so-1"});
    EXPECT_EQ(outbox::forget_pending(handle, {"theirs"}), 1);
    auto total = registry::with_store(
        handle, [](Store& store) { return store.connection().query_int("SELECT COUNT(*) FROM pending_mutations"); });
    EXPECT_EQ(total, 2);
}

TEST_F(OutboxInspectionTest, ForgetAnswersWhatIsLeft) {
    queue("m1", "sales_orders", "so-1");
    queue("m2", "sales_orders", "so-2");
    queue("m3", "sales_orders", "so-3");
    struct Case {
        std::vector<std::string> ids;
        std::int64_t left;
    };
    const Case cases[] = {
        {{}, 3},                 // nothing to drop
        {{"unknown"}, 3},        // not queued: no error
        {{"m2", "m2"}, 2},       // a repeated id is dropped once
        {{"m1", "missing"}, 1},  // the queued one goes
    };
    for (const auto& c : cases) EXPECT_EQ(outbox::forget_pending(handle, c.ids), c.left) << c.ids.size();
    EXPECT_EQ(listed_ids(), std::vector<std::string>{"m3"});
}

TEST_F(OutboxInspectionTest, ForgetRemovedAnswersWhatWentAndSparesOtherCompanies) {
    queue("m1", "sales_orders", "so-1");
    queue("m2", "sales_orders", "so-2");
    queue("m3", "sales_orders", "so-3");
    queue("theirs", "sales_orders", "so-9", "{}", kOtherCompany);
    struct Case {
        std::vector<std::string> ids;
        std::int64_t removed;
    };
    const Case cases[] = {
        {{}, 0},                       // nothing to drop
        {{"unknown", "theirs"}, 0},    // not queued here: no error, nothing counted
        {{"m2", "m2"}, 1},             // a repeated id is dropped and counted once
        {{"m1", "m3", "missing"}, 2},  // only the queued ones count
    };
    for (const auto& c : cases) EXPECT_EQ(outbox::forget_pending_removed(handle, c.ids), c.removed) << c.ids.size();
    EXPECT_TRUE(listed_ids().empty());
    auto total = registry::with_store(
        handle, [](Store& store) { return store.connection().query_int("SELECT COUNT(*) FROM pending_mutations"); });
    EXPECT_EQ(total, 1);
}

TEST_F(OutboxInspectionTest, ForgetIsAllOrNothing) {
    queue("m1", "sales_orders", "so-1");
    queue("stuck", "sales_orders", "so-2");
    registry::with_store(handle, [](Store& store) {
        store.connection().exec(
            "CREATE TEMP TRIGGER refuse_forget BEFORE DELETE ON pending_mutations WHEN old.id = 'stuck' "
            "BEGIN SELECT RAISE(ABORT, 'delete refused'); END");
    });
    EXPECT_NE(failure_of([&] {
                  outbox::forget_pending(handle, {"m1", "stuck"});
              }).find("delete refused"),
              std::string::npos);
    EXPECT_EQ(listed_ids(), (std::vector<std::string>{"m1", "stuck"}));
    EXPECT_EQ(outbox::pending_mutation_count(handle), 2);
}

TEST_F(OutboxInspectionTest, ForgetAnnouncesTheQueueEvenWhenNothingGoes) {
    auto log = std::make_shared<TableLog>();
    ws::watch_tables(log, handle);
    ASSERT_TRUE(log->wait_for_events(1));
    EXPECT_EQ(outbox::forget_pending(handle, {}), 0);
    EXPECT_TRUE(log->wait_for_table("pending_mutations"));
    ws::stop_watching(handle);
}

TEST_F(OutboxInspectionTest, WorksInsideTheAppTransaction) {
    queue("m1", "sales_orders", "so-1");
    auto token = ws::begin_transaction(handle);
    queue("m2", "sales_orders", "so-2");
    EXPECT_EQ(outbox::pending_mutation_count(handle), 2);
    EXPECT_EQ(outbox::forget_pending(handle, {"m1"}), 1);
    ws::rollback_transaction(handle, token);
    EXPECT_EQ(listed_ids(), std::vector<std::string>{"m1"});
}

TEST_F(OutboxInspectionTest, ClosedHandleIsRefused) {
    ws::close_workspace_store(handle);
    closed = true;
    const std::string expected = "workspace " + std::to_string(handle) + " is not open";
    EXPECT_EQ(failure_of([&] { outbox::pending_mutations(handle); }), expected);
    EXPECT_EQ(failure_of([&] { outbox::pending_mutation_count(handle); }), expected);
    EXPECT_EQ(failure_of([&] { outbox::pending_record_ids(handle, "sales_orders"); }), expected);
    EXPECT_EQ(failure_of([&] { outbox::forget_pending(handle, {"m1"}); }), expected);
    EXPECT_EQ(failure_of([&] { outbox::forget_pending_removed(handle, {"m1"}); }), expected);
}

}  // namespace
