#include "orvik_store/stock/movement_write_steps.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/stock/costing.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::stock {
namespace {

using nlohmann::json;
using store::EntityRepository;
using test_support::expect_refused;
using test_support::kCompany;
using test_support::RecordingSink;
using test_support::SinkLog;

class StockMovementTest : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();

    EntityRepository recorded(std::string_view table, RecordingSink sink) {
        return store->entity(table).with_mutations(std::make_unique<RecordingSink>(std::move(sink)));
    }
    EntityRepository checked() { return store->entity("stock_movements").with_entry_checks(true); }

    static json adjustment(const std::string& id, double qty, const std::string& reason,
                           std::optional<std::string> note = std::nullopt) {
        auto row = test_support::movement(id, "adjustment", qty);
        row["reason_code"] = reason;
        if (note) row["note"] = *note;
        return row;
    }
};

TEST_F(StockMovementTest, ManualAdjustmentsNeedAValidReason) {
    struct Case {
        const char* reason;
        std::optional<std::string> note;
        const char* type;
        std::optional<std::string> refusal;
    };
    const std::vector<Case> cases = {
        {"", "", "adjustment", kMissingReason},
        {"  ", "", "count_adjustment", kMissingReason},
        {"whim", "", "adjustment", kReasonNotAllowed},
        {"other", "   ", "adjustment", kOtherWithoutNote},
        {"other", "Spilled in the van", "adjustment", std::nullopt},
        {"damaged", "", "adjustment", std::nullopt},
        {"count", "", "adjustment", std::nullopt},  // a system reason passes
        {"", "", "receipt", std::nullopt},          // not an adjustment
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " reason '" + c.reason + "'");
        auto row = adjustment("m-" + std::to_string(++n), 1, c.reason, c.note);
        row["type"] = c.type;
        if (c.refusal) {
            expect_refused([&] { checked().save(row); }, *c.refusal);
            EXPECT_FALSE(store->entity("stock_movements").by_id(row["id"].get<std::string>()));
        } else {
            EXPECT_NO_THROW(checked().save(row));
        }
    }
    // A deleted adjustment is not checked.
    auto deleted = adjustment("m-deleted", 1, "");
    deleted["deleted_at"] = test_support::kStamp;
    EXPECT_NO_THROW(checked().save(deleted));
}

TEST_F(StockMovementTest, StoredMovementsAreNeverCheckedAndChecksOffCheckNothing) {
    checked().save(adjustment("m-1", 1, "found"));
    auto resaved = adjustment("m-1", 1, "");
    resaved["version"] = 2;
    EXPECT_NO_THROW(checked().save(resaved));

    store->entity("stock_movements").save(adjustment("m-2", 4, ""));
    const auto stored = store->entity("stock_movements").by_id("m-2");
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["quantity_before"].is_null()) << "nothing is filled with the checks off";
}

TEST_F(StockMovementTest, AdjustmentsOfOneCallFollowEachOther) {
    store->entity("stock_movements").save(test_support::movement("r-1", "receipt", 10));
    checked().save_all({adjustment("a-1", 5, "found"), adjustment("a-2", -2, "damaged")});
    const auto first = store->entity("stock_movements").by_id("a-1").value();
    const auto second = store->entity("stock_movements").by_id("a-2").value();
    EXPECT_DOUBLE_EQ(first["quantity_before"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(first["quantity_after"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(second["quantity_before"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(second["quantity_after"].get<double>(), 13);
}

TEST_F(StockMovementTest, GivenQuantitiesAreKeptYetStillCount) {
    store->entity("stock_movements").save(test_support::movement("r-1", "receipt", 10));
    auto given = adjustment("a-1", 5, "found");
    given["quantity_before"] = 100;
    given["quantity_after"] = 105;
    auto writer = checked();
    const auto filled = fill_adjustment_quantities(writer, {given, adjustment("a-2", 1, "found")});
    EXPECT_EQ(filled[0]["quantity_before"], 100);
    EXPECT_EQ(filled[0]["quantity_after"], 105);
    EXPECT_DOUBLE_EQ(filled[1]["quantity_before"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(filled[1]["quantity_after"].get<double>(), 16);
    // Other products and locations keep their own running totals.
    const auto apart = fill_adjustment_quantities(writer, {adjustment("a-3", 5, "found"), [] {
                                                               auto row = adjustment("a-4", 2, "found");
                                                               row["location_id"] = "loc-2";
                                                               return row;
                                                           }()});
    EXPECT_DOUBLE_EQ(apart[1]["quantity_before"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(apart[1]["quantity_after"].get<double>(), 2);
}

TEST_F(StockMovementTest, OnHandCountsLiveMovementsOfTheCompany) {
    auto movements = store->entity("stock_movements");
    auto deleted = test_support::movement("r-2", "receipt", 100);
    deleted["deleted_at"] = test_support::kStamp;
    auto foreign = test_support::movement("r-3", "receipt", 1000);
    foreign["company_id"] = "co-2";
    movements.save_all(
        {test_support::movement("r-1", "receipt", 10), deleted, foreign, test_support::movement("s-1", "sale", -3)});
    EXPECT_DOUBLE_EQ(on_hand_at(*store, "p-1", "loc-1"), 7);
    EXPECT_DOUBLE_EQ(on_hand_at(*store, "p-1", "loc-9"), 0);
}

TEST_F(StockMovementTest, NewMovementsGetTheSinksAuthor) {
    activity::ActivityContext context;
    context.actor_id = " u-1 ";
    context.actor_name = " Ada ";
    auto movements = recorded("stock_movements", std::move(RecordingSink(log).with_author(context)));
    auto named = test_support::movement("m-2", "receipt", 1);
    named["recorded_by"] = "Grace";
    movements.save_all({test_support::movement("m-1", "receipt", 1), named});
    const auto first = store->entity("stock_movements").by_id("m-1").value();
    EXPECT_EQ(first["recorded_by_user_id"], "u-1");
    EXPECT_EQ(first["recorded_by"], "Ada");
    const auto second = store->entity("stock_movements").by_id("m-2").value();
    EXPECT_TRUE(second["recorded_by_user_id"].is_null());
    EXPECT_EQ(second["recorded_by"], "Grace");
    ASSERT_EQ(log->records.size(), 2u);
    EXPECT_EQ((*log->records[0].row)["recorded_by"], "Ada") << "the sink records the stamped row";

    // Without a context nothing is stamped.
    store->entity("stock_movements").save(test_support::movement("m-3", "receipt", 1));
    EXPECT_TRUE(store->entity("stock_movements").by_id("m-3").value()["recorded_by"].is_null());
}

TEST_F(StockMovementTest, ResavedMovementKeepsItsStoredAuthors) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by_user_id"] = "u-1";
    store->entity("stock_movements").save(first);
    auto again = test_support::movement("m-1", "receipt", 2);
    again["version"] = 2;
    again["recorded_by_user_id"] = nullptr;
    store->entity("stock_movements").save(again);
    const auto stored = store->entity("stock_movements").by_id("m-1").value();
    EXPECT_EQ(stored["recorded_by_user_id"], "u-1");
    EXPECT_DOUBLE_EQ(stored["qty"].get<double>(), 2);
}

// --- movement authors -----------------------------------------------------

TEST_F(StockMovementTest, StampUserTrimsTheStoredName) {
    store->entity("app_users")
        .save({{"id", "u-1"},
               {"company_id", kCompany},
               {"created_at", test_support::kStamp},
               {"updated_at", test_support::kStamp},
               {"version", 1},
               {"name", "  Ada  "},
               {"email", "ada@example.com"},
               {"role", "owner"}});
    auto movement = test_support::movement("m-1", "receipt", 1);
    stock::stamp_user(*store, movement, "u-1");
    EXPECT_EQ(movement["recorded_by_user_id"], "u-1");
    EXPECT_EQ(movement["recorded_by"], "Ada");

    auto unknown = test_support::movement("m-2", "receipt", 1);
    stock::stamp_user(*store, unknown, "u-404");
    EXPECT_EQ(unknown["recorded_by_user_id"], "u-404");
    EXPECT_FALSE(unknown.contains("recorded_by"));

    auto named = test_support::movement("m-3", "receipt", 1);
    named["recorded_by"] = "Grace";
    stock::stamp_user(*store, named, "u-1");
    EXPECT_FALSE(named.contains("recorded_by_user_id"));
    EXPECT_EQ(named["recorded_by"], "Grace");
}

TEST_F(StockMovementTest, StampNewRules) {
    auto movement = test_support::movement("m-1", "receipt", 1);
    stock::stamp_new(*store, movement, "   ", "Ada");
    EXPECT_FALSE(movement.contains("recorded_by_user_id"));
    EXPECT_EQ(movement["recorded_by"], "Ada");

    auto untouched = test_support::movement("m-2", "receipt", 1);
    stock::stamp_new(*store, untouched, " ", std::nullopt);
    EXPECT_FALSE(untouched.contains("recorded_by") || untouched.contains("recorded_by_user_id"));

    auto non_text = test_support::movement("m-3", "receipt", 1);
    non_text["recorded_by"] = 5;  // neither null nor text: not blank
    stock::stamp_new(*store, non_text, "u-1", "Ada");
    EXPECT_EQ(non_text["recorded_by"], 5);

    store->entity("stock_movements").save(test_support::movement("m-4", "receipt", 1));
    auto stored = test_support::movement("m-4", "receipt", 1);
    stock::stamp_new(*store, stored, "u-1", "Ada");
    EXPECT_FALSE(stored.contains("recorded_by")) << "a stored movement is never stamped";
}

TEST_F(StockMovementTest, KeepStoredFillsOnlyMissingAuthors) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by_user_id"] = "u-1";
    store->entity("stock_movements").save(first);

    auto incoming = test_support::movement("m-1", "receipt", 1);
    incoming["recorded_by_user_id"] = nullptr;
    incoming["recorded_by"] = nullptr;
    const auto kept = stock::keep_stored_authors(*store, incoming);
    EXPECT_EQ(kept["recorded_by_user_id"], "u-1");
    EXPECT_TRUE(kept["recorded_by"].is_null());

    auto named = test_support::movement("m-1", "receipt", 1);
    named["recorded_by"] = "Grace";
    test_support::SqlTrace trace(store->connection().handle());
    EXPECT_EQ(stock::keep_stored_authors(*store, named), named);
    EXPECT_TRUE(trace.statements().empty()) << "no read when an author is given";

    const auto fresh = test_support::movement("m-new", "receipt", 1);
    EXPECT_EQ(stock::keep_stored_authors(*store, fresh), fresh);
}

TEST_F(StockMovementTest, CostingPrepareGivesOneRowPerMovementInOrder) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by"] = "Ada";
    store->entity("stock_movements").save(first);
    auto again = test_support::movement("m-1", "receipt", 3);
    again["recorded_by"] = "";
    const auto rows = stock::prepare(*store, {test_support::movement("m-0", "sale", -1), again});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], "m-0");
    EXPECT_EQ(rows[1]["id"], "m-1");
    EXPECT_EQ(rows[1]["recorded_by"], "Ada");
    EXPECT_EQ(rows[1]["qty"], 3);
    EXPECT_TRUE(stock::prepare(*store, {}).empty());
}

}  // namespace
}  // namespace orvik_store::stock
