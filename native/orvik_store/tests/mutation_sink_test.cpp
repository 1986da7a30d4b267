#include "orvik_store/mutation_sink.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/error.hpp"
#include "orvik_store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::mutation_sink {
namespace {

using nlohmann::json;
using test_rows::kCompany;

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
        {"boxed absent optional",
         [] { return std::make_unique<BoxedSink>(std::make_unique<OptionalSink>(nullptr)); }},
    };
}

TEST(MutationSinkTest, NullLikeSinksAnswerEveryHookWithTheDefaults) {
    auto store = store::Store::open_memory(kCompany);
    const json row = test_rows::product("p-1");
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
        store->entity("products").with_mutations(c.make()).save(test_rows::product("p-1"));
        EXPECT_EQ(test_rows::count_rows(*store, "products"), 1);
        EXPECT_EQ(test_rows::count_rows(*store, "pending_mutations"), 0);
        EXPECT_EQ(test_rows::count_rows(*store, "audit_logs"), 0);
        EXPECT_FALSE(store->activity().has_pending());
    }
}

TEST(MutationSinkTest, BoxingChangesNoResult) {
    auto store = store::Store::open_memory(kCompany);
    activity::ActivityContext context;
    context.actor_id = "u-1";
    const json row = test_rows::product("p-1");
    for (int layers = 0; layers <= 2; ++layers) {
        SCOPED_TRACE(layers);
        auto log = std::make_shared<test_rows::SinkLog>();
        std::unique_ptr<MutationSink> sink = std::make_unique<test_rows::RecordingSink>(
            std::move(test_rows::RecordingSink(log).with_author(context).refuse_write_at(1)));
        for (int i = 0; i < layers; ++i) sink = std::make_unique<BoxedSink>(std::move(sink));
        EXPECT_THROW(sink->before_write(*store), StoreError);
        sink->before_upsert(store->connection(), "products", "p-1");
        sink->record(store->connection(), {"products", "update", "p-1", &row});
        EXPECT_EQ(sink->author({row}), context);
        EXPECT_EQ(log->calls, (std::vector<std::string>{"before_write", "before_upsert:products:p-1",
                                                         "record:products:p-1"}));
        ASSERT_EQ(log->records.size(), 1u);
        EXPECT_EQ(log->records[0].operation, "update");
        EXPECT_EQ(log->records[0].row, row);
    }
}

TEST(MutationSinkTest, PresentOptionalSinkForwardsWriteAndRecordOnly) {
    auto store = store::Store::open_memory(kCompany);
    activity::ActivityContext context;
    context.actor_id = "u-1";
    auto log = std::make_shared<test_rows::SinkLog>();
    OptionalSink sink(std::make_unique<test_rows::RecordingSink>(
        std::move(test_rows::RecordingSink(log).with_author(context))));
    EXPECT_TRUE(sink.present());
    sink.before_write(*store);
    sink.before_upsert(store->connection(), "products", "p-1");
    sink.record(store->connection(), {"products", "delete", "p-1", nullptr});
    EXPECT_FALSE(sink.author({}).has_value());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"before_write", "record:products:p-1"}));
    EXPECT_FALSE(log->records[0].row.has_value());
}

}  // namespace
}  // namespace orvik_store::mutation_sink
