#include "orvik_store/store/write_steps.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using test_support::expect_refused;
using test_support::kCompany;
using test_support::kStamp;
using test_support::RecordingSink;
using test_support::SinkLog;

json customer(const std::string& id, const std::string& name = "Ada") {
    return {{"id", id},    {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp}, {"version", 1},
            {"name", name}};
}

// Counts how often the write road asks who writes; only the movements'
// author step asks.
class AuthorQuestions final : public outbox::MutationSink {
  public:
    explicit AuthorQuestions(int& asked) : asked_(asked) {}
    void record(sqlite::Connection&, const outbox::MutationRecord&) override {}
    std::optional<activity::ActivityContext> author(const std::vector<json>&) override {
        ++asked_;
        return std::nullopt;
    }

  private:
    int& asked_;
};

class WriteStepsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(WriteStepsTest, OtherTablesRunNoStockMovementStep) {
    int asked = 0;
    auto products =
        store->entity("products").with_entry_checks(true).with_mutations(std::make_unique<AuthorQuestions>(asked));
    test_support::SqlTrace trace(store->connection().handle());
    products.save(test_support::product("p-1"));
    EXPECT_EQ(asked, 0) << "no author step";
    ASSERT_FALSE(trace.statements().empty());
    for (const auto& sql : trace.statements())
        EXPECT_EQ(sql.find("stock_movements"), std::string::npos) << "no quantity or costing step: " << sql;

    // The same writer set up for movements passes their steps.
    auto movements = store->entity("stock_movements")
                         .with_entry_checks(true)
                         .with_mutations(std::make_unique<AuthorQuestions>(asked));
    movements.save(test_support::movement("m-1", "receipt", 1));
    EXPECT_EQ(asked, 1);
}

TEST_F(WriteStepsTest, AddedStepsRunInOrderInsideTheWritesSavepoint) {
    std::vector<std::string> ran;
    store->write_steps().add("customers", [&](EntityRepository& writer, std::vector<json> rows) {
        ran.push_back(writer.entry_checks() ? "fill (checked)" : "fill");
        for (auto& row : rows) row["name"] = "Filled " + row["name"].get<std::string>();
        return rows;
    });
    store->write_steps().add("customers", [&](EntityRepository& writer, std::vector<json> rows) {
        ran.push_back("refuse");
        // A write of the step itself shares the savepoint of the rows.
        writer.store().entity("products").save(test_support::product("p-" + rows[0]["id"].get<std::string>()));
        if (rows[0]["name"] == "Filled Mallory") throw StoreError::write_refused("Not this customer.");
        return rows;
    });
    auto log = std::make_shared<SinkLog>();
    auto customers = store->entity("customers").with_mutations(std::make_unique<RecordingSink>(log));

    customers.save(customer("c-1"));
    EXPECT_EQ(ran, (std::vector<std::string>{"fill", "refuse"}));
    EXPECT_EQ(customers.by_id("c-1").value()["name"], "Filled Ada");
    ASSERT_EQ(log->records.size(), 1u);
    EXPECT_EQ(log->records[0].row.value()["name"], "Filled Ada") << "the sink records the stepped row";
    EXPECT_TRUE(store->entity("products").by_id("p-c-1"));

    ran.clear();
    expect_refused([&] { customers.save(customer("c-2", "Mallory")); }, "Not this customer.");
    EXPECT_EQ(ran, (std::vector<std::string>{"fill", "refuse"}));
    EXPECT_FALSE(customers.by_id("c-2"));
    EXPECT_FALSE(store->entity("products").by_id("p-c-2")) << "the step's own write rolled back with the rows";

    // A refused write policy runs no step; the checks switch reaches the steps.
    ran.clear();
    customers.set_write_policy([] { return std::optional<std::string>("Read only."); });
    expect_refused([&] { customers.save(customer("c-3")); }, "Read only.");
    EXPECT_TRUE(ran.empty());
    store->entity("customers").with_entry_checks(true).save(customer("c-4"));
    EXPECT_EQ(ran, (std::vector<std::string>{"fill (checked)", "refuse"}));

    // Steps belong to the store they were added to.
    ran.clear();
    auto other = Store::open_memory(kCompany);
    other->entity("customers").save(customer("c-1"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(other->entity("customers").by_id("c-1").value()["name"], "Ada");
}

}  // namespace
}  // namespace orvik_store::store
