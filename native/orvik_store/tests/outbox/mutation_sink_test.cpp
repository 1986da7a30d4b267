#include "orvik_store/outbox/mutation_sink.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/activity/sink.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::outbox {
namespace {

using nlohmann::json;
using test_support::kCompany;

struct SinkCase {
    const char* label;
    std::function<std::unique_ptr<MutationSink>()> make;
};

// The sinks that must answer exactly as the null sink does.
std::vector<SinkCase> null_like_sinks() {
    return {
        {"null", [] { return std::make_unique<NullMutationSink>(); }},
        {"absent optional", [] { return std::make_unique<OptionalSink>(nullptr); }},
        {"boxed null", [] { return std::make_unique<BoxedSink>(std::make_unique<NullMutationSink>()); }},
        {"boxed absent optional", [] { return std::make_unique<BoxedSink>(std::make_unique<OptionalSink>(nullptr)); }},
    };
}

TEST(MutationSinkTest, NullLikeSinksAnswerEveryHookWithTheDefaults) {
    auto store = store::Store::open_memory(kCompany);
    const json row = test_support::product("p-1");
    for (const auto& c : null_like_sinks()) {
        SCOPED_TRACE(c.label);
        auto sink = c.make();
        EXPECT_NO_THROW(sink->before_write(*store));
        EXPECT_NO_THROW(sink->before_upsert(store->connection(), "products", "p-1"));
        EXPECT_NO_THROW(sink->record(store->connection(), {"products", "insert", "p-1", &row}));
        EXPECT_FALSE(sink->author({row}).has_value());
    }
}

TEST(MutationSinkTest, RepositoryWithANullLikeSinkWritesRowsAndNothingElse) {
    for (const auto& c : null_like_sinks()) {
        SCOPED_TRACE(c.label);
        auto store = store::Store::open_memory(kCompany);
        store->entity("products").with_mutations(c.make()).save(test_support::product("p-1"));
        EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
        EXPECT_EQ(test_support::count_rows(*store, "pending_mutations"), 0);
        EXPECT_EQ(test_support::count_rows(*store, "audit_logs"), 0);
        EXPECT_FALSE(store->activity().has_pending());
    }
}

TEST(MutationSinkTest, BoxingChangesNoResult) {
    auto store = store::Store::open_memory(kCompany);
    activity::ActivityContext context;
    context.actor_id = "u-1";
    const json row = test_support::product("p-1");
    for (int layers = 0; layers <= 2; ++layers) {
        SCOPED_TRACE(layers);
        auto log = std::make_shared<test_support::SinkLog>();
        std::unique_ptr<MutationSink> sink = std::make_unique<test_support::RecordingSink>(
            std::move(test_support::RecordingSink(log).with_author(context).refuse_write_at(1)));
        for (int i = 0; i < layers; ++i) sink = std::make_unique<BoxedSink>(std::move(sink));
        EXPECT_THROW(sink->before_write(*store), store::StoreError);
        sink->before_upsert(store->connection(), "products", "p-1");
        sink->record(store->connection(), {"products", "update", "p-1", &row});
        EXPECT_EQ(sink->author({row}), context);
        EXPECT_EQ(log->calls,
                  (std::vector<std::string>{"before_write", "before_upsert:products:p-1", "record:products:p-1"}));
        ASSERT_EQ(log->records.size(), 1u);
        EXPECT_EQ(log->records[0].operation, "update");
        EXPECT_EQ(log->records[0].row, row);
    }
}

TEST(MutationSinkTest, PresentOptionalSinkForwardsWriteAndRecordOnly) {
    auto store = store::Store::open_memory(kCompany);
    activity::ActivityContext context;
    context.actor_id = "u-1";
    auto log = std::make_shared<test_support::SinkLog>();
    OptionalSink sink(std::make_unique<test_support::RecordingSink>(
        std::move(test_support::RecordingSink(log).with_author(context))));
    EXPECT_TRUE(sink.present());
    sink.before_write(*store);
    sink.before_upsert(store->connection(), "products", "p-1");
    sink.record(store->connection(), {"products", "delete", "p-1", nullptr});
    EXPECT_FALSE(sink.author({}).has_value());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"before_write", "record:products:p-1"}));
    EXPECT_FALSE(log->records[0].row.has_value());
}

TEST(MutationSinkTest, ActivitySinkObservesOnlyAfterItsInnerSinkRecorded) {
    auto store = store::Store::open_memory(kCompany);
    const json row = test_support::product("p-1");
    const MutationRecord record{"products", "insert", "p-1", &row};
    store->transaction([&](store::Store& s) {
        auto failing = std::make_unique<test_support::RecordingSink>(std::make_shared<test_support::SinkLog>());
        failing->fail_record_at(1);
        activity::ActivitySink sink(std::move(failing), s, std::nullopt);
        try {
            sink.record(s.connection(), record);
            ADD_FAILURE() << "the inner error must come through";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.kind(), store::StoreError::Kind::WriteRefused);
            EXPECT_STREQ(error.what(), "record failed") << "returned unchanged";
        }
        // Checked inside the frame: a rollback would hide an early observation.
        EXPECT_EQ(s.activity().observation_count(), 0u);

        activity::ActivitySink working(std::make_unique<NullMutationSink>(), s, std::nullopt);
        working.record(s.connection(), record);
        EXPECT_EQ(s.activity().observation_count(), 1u);
    });
}

TEST(MutationSinkTest, OnlyTheActivitySinkNamesAnAuthor) {
    auto store = store::Store::open_memory(kCompany);
    const std::vector<json> rows = {test_support::movement("m-1", "receipt", 1)};
    EXPECT_EQ(activity::ActivitySink(nullptr, *store, std::nullopt).author(rows), activity::ActivityContext{})
        << "a context with every field absent is still a context";

    struct Case {
        const char* label;
        std::unique_ptr<MutationSink> sink;
    };
    std::vector<Case> cases;
    cases.push_back({"outbox", std::make_unique<PendingMutationSink>(kCompany)});
    cases.push_back(
        {"present optional outbox", std::make_unique<OptionalSink>(std::make_unique<PendingMutationSink>(kCompany))});
    cases.push_back({"boxed outbox", std::make_unique<BoxedSink>(std::make_unique<PendingMutationSink>(kCompany))});
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(c.sink->author(rows).has_value());
        c.sink->before_upsert(store->connection(), "stock_movements", "m-1");
        EXPECT_EQ(test_support::count_rows(*store, "pending_mutations"), 0) << "before_upsert queues nothing";
    }
}

}  // namespace
}  // namespace orvik_store::outbox
