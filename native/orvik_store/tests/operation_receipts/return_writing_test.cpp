#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "returns_fixture.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_core::sales::ReturnPlanLine;
using orvik_store::store::Store;

constexpr const char* kNow = "2026-03-01T09:15:02.123+00:00";

json order_of(Store& store, const char* id = "so-1") { return *store.entity("sales_orders").by_id(id); }

json write(Store& store, const std::vector<ReturnPlanLine>& plan, const json& order) {
    return dispatch(store,
                    [&](Store& s) { return write_sale_returns(s, "u-mgr", order, plan, "cloud-return-r1", kNow); });
}

TEST(LocatedMovementsTest, LiveMovementsByTimeThenId) {
    auto store = returns_shop();
    auto movements = store->entity("stock_movements");
    movements.save(returns_sale("s-0", "p-1", -1, "loc-3", "Side", "2026-01-05T10:01:00.000Z"));
    json gone = returns_sale("s-gone", "p-1", -1, "loc-3", "Side", "2026-01-04T10:00:00.000Z");
    gone["deleted_at"] = kStamp;
    movements.save(gone);
    std::vector<std::string> ids;
    for (const auto& m : located_movements(*store)) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"s-1", "s-0", "s-2", "s-3"}));
    const auto first = located_movements(*store).front();
    EXPECT_EQ(first.location, "Main");
    EXPECT_EQ(first.related_document_id, "so-1");
    EXPECT_DOUBLE_EQ(first.qty, -1);
}

TEST(OrderReturnsTest, FactsCountWhatCameBackAndWhatWasWrittenOff) {
    auto store = returns_shop();
    auto movements = store->entity("stock_movements");
    json back = returns_sale("r-1", "p-1", 1, "loc-1", "Main", "2026-01-06T10:00:00.000Z");
    back["type"] = "sales_return";
    movements.save(back);
    json off = returns_sale("w-1", "p-1", -1, "loc-1", "Main", "2026-01-06T10:00:00.000Z");
    off["type"] = "adjustment";
    off["reason_code"] = "return_discard";
    off["note"] = "Discarded on return of SO-so-1";
    movements.save(off);
    // A service line is returnable by what was ordered; a deleted line is no line.
    json service = product("p-3", "Fitting");
    service["type"] = "service";
    store->entity("products").save(service);
    store->entity("sales_order_lines").save(returns_line("l-3", "p-3", 4));
    json gone = returns_line("l-4", "p-1", 9);
    gone["deleted_at"] = kStamp;
    store->entity("sales_order_lines").save(gone);

    const ReturnFacts facts = order_returns(*store, order_of(*store));
    ASSERT_NE(facts.returned_totals.find("p-1"), nullptr);
    EXPECT_DOUBLE_EQ(facts.returned_totals.find("p-1")->returned, 1);
    EXPECT_DOUBLE_EQ(facts.returned_totals.find("p-1")->discarded, 1);
    EXPECT_DOUBLE_EQ(facts.returned_totals.find("p-1")->restocked, 0);
    EXPECT_EQ(facts.returnable_by_product.entries(),
              (std::vector<std::pair<std::string, double>>{{"p-1", 1}, {"p-2", 1}, {"p-3", 4}}));
    EXPECT_EQ(facts.returnable_by_line.entries(), (std::vector<std::pair<std::string, LineReturnable>>{
                                                      {"l-1", {"p-1", 1}}, {"l-2", {"p-2", 1}}, {"l-3", {"p-3", 4}}}));
    EXPECT_EQ(facts.line_room.entries(),
              (std::vector<std::pair<std::string, double>>{{"l-1", 1}, {"l-2", 1}, {"l-3", 4}}));
    EXPECT_EQ(facts.line_products.entries(),
              (std::vector<std::pair<std::string, std::string>>{{"l-1", "p-1"}, {"l-2", "p-2"}, {"l-3", "p-3"}}));
}

TEST(ReturnWritingTest, AProductSoldFromTwoLocationsComesBackToBothNewestSaleFirst) {
    auto store = returns_shop();
    const json entries = write(*store, {{"restock", "p-1", "l-1", 2}}, order_of(*store));
    ASSERT_EQ(entries.size(), 2u);
    const json& first = entries[0]["row"];
    const json& second = entries[1]["row"];
    EXPECT_EQ(entries[0]["table"], "stock_movements");
    EXPECT_TRUE(entries[0]["before"].is_null());
    EXPECT_EQ(first["id"], "cloud-return-r1-1");
    EXPECT_EQ(second["id"], "cloud-return-r1-1-2");
    EXPECT_EQ(first["location_id"], "loc-2");
    EXPECT_EQ(first["location"], "Back");
    EXPECT_EQ(second["location_id"], "loc-1");
    for (const json* row : {&first, &second}) {
        EXPECT_EQ((*row)["type"], "sales_return");
        EXPECT_EQ((*row)["reason_code"], "");
        EXPECT_DOUBLE_EQ((*row)["qty"].get<double>(), 1);
        EXPECT_EQ((*row)["note"], "Returned on SO-so-1");
        EXPECT_EQ((*row)["product"], "Widget");
        EXPECT_EQ((*row)["related_document_id"], "so-1");
        EXPECT_EQ((*row)["related_document_type"], "sales_order");
        EXPECT_EQ((*row)["related_document_line_id"], "l-1");
        EXPECT_EQ((*row)["created_at"], kNow);
        EXPECT_EQ((*row)["updated_at"], kNow);
        EXPECT_EQ((*row)["date"], local_document_date(kNow));
        EXPECT_EQ((*row)["recorded_by_user_id"], "u-mgr");
        EXPECT_EQ((*row)["recorded_by"], "User u-mgr");
        EXPECT_EQ((*row)["version"], 1);
        // The save's costing step has costed it.
        EXPECT_TRUE((*row)["unit_cost"].is_number()) << (*row)["unit_cost"];
    }
    // Each takes its own number of the series, one after the other.
    EXPECT_EQ(first["number"], "M-0004");
    EXPECT_EQ(second["number"], "M-0005");
}

TEST(ReturnWritingTest, ADiscardedLineIsWrittenOffAtOnceAtTheSameLocation) {
    auto store = returns_shop();
    const json entries =
        write(*store, {{"discard", "p-2", "l-2", 1}, {"restock", "p-1", std::nullopt, 1}}, order_of(*store));
    ASSERT_EQ(entries.size(), 3u);
    const json& back = entries[0]["row"];
    const json& off = entries[1]["row"];
    EXPECT_EQ(back["id"], "cloud-return-r1-1");
    EXPECT_EQ(off["id"], "cloud-return-r1-1-writeoff");
    EXPECT_EQ(off["type"], "adjustment");
    EXPECT_EQ(off["reason_code"], "return_discard");
    EXPECT_DOUBLE_EQ(off["qty"].get<double>(), -1);
    EXPECT_EQ(off["note"], "Discarded on return of SO-so-1");
    EXPECT_EQ(off["location_id"], back["location_id"]);
    EXPECT_EQ(off["related_document_line_id"], "l-2");
    EXPECT_EQ(entries[2]["row"]["id"], "cloud-return-r1-2");
    EXPECT_TRUE(entries[2]["row"]["related_document_line_id"].is_null());

    // The rules now see one Gadget returned and discarded, nothing restocked.
    const auto totals = order_returns(*store, order_of(*store)).returned_totals;
    EXPECT_DOUBLE_EQ(totals.find("p-2")->discarded, 1);
    EXPECT_DOUBLE_EQ(totals.find("p-2")->restocked, 0);
}

TEST(ReturnWritingTest, LaterLinesOfAProductArePlacedAfterEarlierOnes) {
    auto store = returns_shop();
    const json entries =
        write(*store, {{"restock", "p-1", "l-1", 1}, {"restock", "p-1", std::nullopt, 1}}, order_of(*store));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["row"]["location_id"], "loc-2");
    EXPECT_EQ(entries[1]["row"]["id"], "cloud-return-r1-2");
    EXPECT_EQ(entries[1]["row"]["location_id"], "loc-1");
}

TEST(ReturnWritingTest, PrefixProductAndNumberFallBacks) {
    const struct {
        const char* name;
        const char* settings;  // payload of the settings row, none when null
        const char* prefix;
    } cases[] = {{"blank prefix", R"({"numbering":{"stockMovementPrefix":"  "}})", "M-"},
                 {"trimmed prefix", R"({"numbering":{"stockMovementPrefix":" K "}})", "K-"},
                 {"no settings", nullptr, "M-"}};
    for (const auto& c : cases) {
        auto store = returns_shop();
        if (c.settings) store->entity("company_settings").save(settings_row("s-1", "desktop", c.settings));
        // An unknown product sold from Main, on an order without a number.
        store->entity("stock_movements")
            .save(returns_sale("s-9", "p-x", -1, "loc-1", "Main", "2026-01-05T11:00:00.000Z", "so-9"));
        // The store keeps a number on every order; the writer still copes without one.
        json order = sales_order("so-9");
        order.erase("number");
        const json row = write(*store, {{"discard", "p-x", std::nullopt, 1}}, order)[0]["row"];
        EXPECT_EQ(row["number"].get<std::string>().rfind(c.prefix, 0), 0u) << c.name << row["number"];
        EXPECT_EQ(row["product"], "") << c.name;
        EXPECT_EQ(row["note"], "Returned on ") << c.name;
    }
}

TEST(ReturnWritingTest, AProductDeletedSinceTheSaleStillNamesItsReturn) {
    auto store = returns_shop();
    json widget = *store->entity("products").by_id("p-1");
    widget["deleted_at"] = kStamp;
    store->entity("products").save(widget);
    const json row = write(*store, {{"restock", "p-1", "l-1", 1}}, order_of(*store))[0]["row"];
    EXPECT_EQ(row["product"], "Widget");
}

TEST(ReturnWritingTest, AnOrderWithoutASaleLocationIsRefusedAndLeavesNothing) {
    auto store = returns_shop();
    // A blank location is no location; another product's sale location would
    // otherwise take the goods.
    store->connection().exec("UPDATE stock_movements SET location_id='  '");
    const auto before = manifest_counts(*store, "sale.return");
    EXPECT_EQ(refusal_of([&] {
                  write(*store, {{"restock", "p-1", "l-1", 1}, {"restock", "p-2", "l-2", 1}}, order_of(*store));
              }),
              kNoSaleLocation);
    EXPECT_EQ(manifest_counts(*store, "sale.return"), before);
}

}  // namespace
