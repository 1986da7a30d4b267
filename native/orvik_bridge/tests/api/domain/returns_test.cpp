#include "orvik_bridge/api/domain/returns.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace returns_test {
namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using testing::HasSubstr;
using testing::StartsWith;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const DomainReturnSalesOrder kOrder{"so-1", DomainJsValue::of_number(100)};

DomainReturnStockMovement moved(std::string type, std::string product, double quantity, std::string note = "",
                                std::optional<std::string> line = std::nullopt, std::string order = "so-1") {
    return {std::move(note),  std::move(product), DomainJsValue::of_number(quantity),
            std::move(order), std::move(type),    std::move(line)};
}

DomainReturnOrderLine line(std::string id, std::string product, double quantity, double factor = 1,
                           bool stocked = true) {
    return {std::move(id), std::move(product), quantity, factor, stocked};
}

DomainReturnRequestLine wanted(std::string product, DomainJsValue quantity,
                               std::optional<std::string> line = std::nullopt) {
    return {"restock", std::move(product), std::move(quantity), std::move(line)};
}

const domain_walk::WalkGroup kReturnsWalk{
    "returns", [] {
        const DomainReturnSalesOrder order{"", DomainJsValue::of_text("paid?")};
        const std::vector<DomainReturnOrderLine> lines{line("l", "p", kNaN, kNaN)};
        const std::vector<DomainReturnStockMovement> movements{moved("sale", "p", kNaN), moved("", "", 0, "", "l", "")};
        return std::vector<domain_walk::WalkCase>{
            {"domain_allocate_return", [] { return domain_allocate_return("[", "", "", kNaN).empty(); }},
            {"domain_is_return_reversal", [] { return !domain_is_return_reversal({}); }},
            {"domain_line_room", [=] { return domain_line_room(order, "", lines, movements).empty(); }},
            {"domain_max_refundable_amount",
             [=] {
                 return domain_max_refundable_amount({{DomainJsValue::of_text("x"), std::nullopt}}, order) == 0;
             }},
            {"domain_plan_return",
             [] {
                 return domain_plan_return({wanted("p", DomainJsValue::of_text("abc"))}, {{"p", 5}}, {}).empty();
             }},
            {"domain_refunded_amount_for_order",
             [=] {
                 return domain_refunded_amount_for_order(order, {{DomainJsValue{}, ""}}) == 0;
             }},
            {"domain_returnable_by_line",
             [=] { return domain_returnable_by_line(order, "", lines, movements).empty(); }},
            {"domain_returnable_by_product",
             [=] { return domain_returnable_by_product(order, "", lines, movements).empty(); }},
            {"domain_returned_base_by_line",
             [=] { return domain_returned_base_by_line(order, {}, movements).empty(); }},
            {"domain_returned_totals_by_product",
             [=] { return domain_returned_totals_by_product(order, movements).empty(); }},
            {"domain_reversible_returns_by_product",
             [=] { return domain_reversible_returns_by_product(order, movements).empty(); }},
        };
    }};

TEST(ReturnsTest, ReturnableByProductCountsDeliveriesReturnsAndReversals) {
    const std::vector<DomainReturnOrderLine> stocked{line("l1", "p1", 5)};
    std::vector<DomainReturnStockMovement> movements{moved("sale", "p1", -5), moved("sales_return", "p1", 2),
                                                     moved("sale", "p1", -9, "", std::nullopt, "so-2")};
    EXPECT_EQ(domain_returnable_by_product(kOrder, "open", stocked, movements),
              (std::vector<DomainReturnQuantityEntry>{{"p1", 3}}));
    movements.push_back(moved("adjustment", "p1", -1, "Reversed return of SR-1"));
    EXPECT_EQ(domain_returnable_by_product(kOrder, "open", stocked, movements),
              (std::vector<DomainReturnQuantityEntry>{{"p1", 4}}))
        << "a reversed return can come back again";

    const std::vector<DomainReturnOrderLine> two{line("l1", "p1", 2), line("l2", "p2", 3, 2)};
    EXPECT_EQ(domain_returnable_by_product(kOrder, "complete", two, {}),
              (std::vector<DomainReturnQuantityEntry>{{"p1", 2}, {"p2", 6}}))
        << "a complete order without sale movements counts every ordered base as delivered";
    EXPECT_EQ(domain_returnable_by_product(kOrder, "complete", two, {moved("sale", "p1", -1)}),
              (std::vector<DomainReturnQuantityEntry>{{"p1", 1}}))
        << "one sale movement and delivered quantities count";
    EXPECT_TRUE(domain_returnable_by_product(kOrder, "open", two, {}).empty());

    const std::vector<DomainReturnOrderLine> service{line("l1", "p3", 4, 1, false)};
    EXPECT_EQ(domain_returnable_by_product(kOrder, "open", service, {moved("sales_return", "p3", 1)}),
              (std::vector<DomainReturnQuantityEntry>{{"p3", 3}}))
        << "a product that is not stock-tracked needs no sale movement";
}

TEST(ReturnsTest, LineRoomAndReturnableByLineShareTheProduct) {
    const std::vector<DomainReturnOrderLine> lines{line("l1", "p1", 5), line("l2", "p1", 5)};
    const std::vector<DomainReturnStockMovement> sold{moved("sale", "p1", -6)};
    EXPECT_EQ(domain_line_room(kOrder, "open", lines, sold),
              (std::vector<DomainReturnLineEntry>{{"l1", 5}, {"l2", 5}}));
    EXPECT_EQ(domain_returnable_by_line(kOrder, "open", lines, sold),
              (std::vector<DomainReturnLineEntry>{{"l1", 5}, {"l2", 1}}));

    const std::vector<DomainReturnStockMovement> part_back{moved("sale", "p1", -10),
                                                           moved("sales_return", "p1", 4, "", "l2")};
    EXPECT_EQ(domain_line_room(kOrder, "open", lines, part_back),
              (std::vector<DomainReturnLineEntry>{{"l1", 5}, {"l2", 1}}));
    EXPECT_EQ(domain_returnable_by_line(kOrder, "open", lines, part_back),
              (std::vector<DomainReturnLineEntry>{{"l1", 5}, {"l2", 1}}));
}

TEST(ReturnsTest, ReturnedBaseByLine) {
    const std::vector<DomainReturnOrderLine> pack{line("l1", "p1", 2, 12, false)};
    EXPECT_EQ(domain_returned_base_by_line(kOrder, pack, {moved("sales_return", "p1", 30)}),
              (std::vector<DomainReturnLineEntry>{{"l1", 30}}))
        << "two whole packs and the excess all go to the only line";

    const std::vector<DomainReturnOrderLine> lines{line("l1", "p1", 5), line("l2", "p1", 10), line("l3", "p2", 1)};
    EXPECT_EQ(domain_returned_base_by_line(kOrder, lines, {moved("sales_return", "p1", 2, "", "l1")}),
              (std::vector<DomainReturnLineEntry>{{"l1", 2}, {"l2", 0}, {"l3", 0}}))
        << "a return naming its line stays on it even when another line has more room";
    EXPECT_EQ(domain_returned_base_by_line(kOrder, lines, {moved("sales_return", "p1", 2, "", "l3")}),
              (std::vector<DomainReturnLineEntry>{{"l1", 2}, {"l2", 0}, {"l3", 0}}))
        << "a line of another product does not take it: the product's lines share it";
    EXPECT_EQ(
        domain_returned_base_by_line(
            kOrder, lines, {moved("sales_return", "p1", 7), moved("adjustment", "p1", -1, "Reversed return of SR-1")}),
        (std::vector<DomainReturnLineEntry>{{"l1", 5}, {"l2", 1}, {"l3", 0}}))
        << "reversals come off the pool, which fills whole units line by line";
}

TEST(ReturnsTest, ReturnedTotalsReversalsAndTheirNotes) {
    const std::vector<DomainReturnStockMovement> movements{
        moved("sales_return", "p1", 5),
        moved("adjustment", "p1", -2, "Discarded on return of SR-1"),
        moved("adjustment", "p2", -1, "discarded on return of SR-1"),
        moved("sales_return", "p2", 1),
        moved("adjustment", "p2", -1, "Reversed return of SR-2"),
        moved("sales_return", "p3", 4, "", std::nullopt, "so-2"),
    };
    EXPECT_EQ(domain_returned_totals_by_product(kOrder, movements),
              (std::vector<DomainReturnedTotalsEntry>{{"p1", 2, 3, 5}, {"p2", 0, 1, 1}}));
    EXPECT_EQ(domain_reversible_returns_by_product(kOrder, movements),
              (std::vector<DomainReturnQuantityEntry>{{"p1", 5}}));

    EXPECT_TRUE(domain_is_return_reversal(moved("adjustment", "p", -1, "Reversed return of SR-1")));
    EXPECT_TRUE(domain_is_return_reversal(moved("sale", "p", 1, "Reversed return of")));
    EXPECT_FALSE(domain_is_return_reversal(moved("adjustment", "p", -1, "reversed return of SR-1")));
    EXPECT_FALSE(domain_is_return_reversal(moved("adjustment", "p", -1, " Reversed return of SR-1")));
}

TEST(ReturnsTest, PlannedReturnsAreCutToTheRoomLeft) {
    EXPECT_EQ(domain_plan_return({wanted("p1", DomainJsValue::of_number(3)), wanted("p1", DomainJsValue::of_text("1"))},
                                 {{"p1", 2}}, {}),
              (std::vector<DomainReturnPlanLine>{{"restock", "p1", 2, std::nullopt}}))
        << "the second request finds no room left";

    const std::vector<DomainReturnRequestLine> by_line{
        wanted("p1", DomainJsValue::of_number(4), "l1"), wanted("p1", DomainJsValue::of_number(4), "l2"),
        wanted("p1", DomainJsValue::of_number(4)), wanted("p2", DomainJsValue::of_number(-1)),
        wanted("p9", DomainJsValue::of_number(1))};
    EXPECT_EQ(domain_plan_return(by_line, {{"p1", 10}, {"p2", 5}}, {}),
              (std::vector<DomainReturnPlanLine>{
                  {"restock", "p1", 4, "l1"}, {"restock", "p1", 4, "l2"}, {"restock", "p1", 2, std::nullopt}}))
        << "an empty line map sets no line limit";
    EXPECT_EQ(domain_plan_return(by_line, {{"p1", 10}, {"p2", 5}}, {{"l1", 1}, {"l3", 9}}),
              (std::vector<DomainReturnPlanLine>{{"restock", "p1", 1, "l1"}, {"restock", "p1", 4, std::nullopt}}))
        << "a line missing from the line map has no room; a request without a line has only the product's";
}

TEST(ReturnsTest, RefundsCountOnlyTheOrdersNegativePayments) {
    const std::vector<DomainReturnCustomerPayment> payments{
        {DomainJsValue::of_number(100), "so-1"},
        {DomainJsValue::of_number(-40), "so-1"},
        {DomainJsValue::of_text("-15"), "so-2"},
        {DomainJsValue::of_number(-7), std::nullopt},
    };
    EXPECT_EQ(domain_max_refundable_amount(payments, kOrder), 60);
    EXPECT_EQ(domain_refunded_amount_for_order(kOrder, payments), 40);
    const DomainReturnSalesOrder small{"so-1", DomainJsValue::of_text("30")};
    EXPECT_EQ(domain_max_refundable_amount(payments, small), 0) << "never below 0";
}

std::string located(const std::string& id, const std::string& type, double qty, const std::string& location,
                    const std::string& created, const std::string& product = "p") {
    return nlohmann::json{{"id", id},
                          {"productId", product},
                          {"type", type},
                          {"qty", qty},
                          {"locationId", location},
                          {"location", location + " shop"},
                          {"relatedDocumentId", "so"},
                          {"createdAt", created},
                          {"deletedAt", nullptr}}
        .dump();
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

TEST(ReturnsTest, ReturnsGoBackWhereTheyWereSold) {
    const auto sold =
        list({located("m1", "sale", -3, "B", "2026-01-01"), located("m2", "sale", -4, "A", "2026-01-02")});
    EXPECT_EQ(
        domain_allocate_return(sold, "so", "p", 5),
        R"([{"locationId":"A","location":"A shop","quantity":4.0},{"locationId":"B","location":"B shop","quantity":1.0}])")
        << "the most recent sale's location first";
    EXPECT_EQ(
        domain_allocate_return(sold, "so", "p", 10),
        R"([{"locationId":"A","location":"A shop","quantity":7.0},{"locationId":"B","location":"B shop","quantity":3.0}])")
        << "what no location has room for goes to the first";
    EXPECT_EQ(domain_allocate_return(sold, "so", "other", 2),
              R"([{"locationId":"A","location":"A shop","quantity":2.0}])")
        << "a product without sales goes where the document last sold";
    EXPECT_EQ(domain_allocate_return(sold, "so", "p", 0), "[]");
    EXPECT_EQ(domain_allocate_return("[]", "so", "p", 2), "[]");
    EXPECT_EQ(
        domain_allocate_return(
            R"([{"type":"sale","qty":"-2","locationId":"A","relatedDocumentId":"so","productId":"p"}])", "so", "p", 1),
        R"([{"locationId":"A","location":"","quantity":1.0}])")
        << "missing keys read empty";
}

TEST(ReturnsTest, LocatedMovementsThatDoNotReadAreRefusedWithOneSentence) {
    const struct {
        const char* name;
        const char* movements;
        std::string sentence;  // exact, or the start when prefix_only
        bool prefix_only = false;
    } cases[] = {
        {"unclosed list", "[", "parse error at line 1, column 2: ", true},
        {"empty text", "", "parse error at line 1, column 1: ", true},
        {"repeated key", R"([{"id":"m1","qty":-1,"id":"m2"}])", "duplicate field `id`"},
        {"key of the wrong kind", R"([{"id":5}])", "Invalid movements JSON: movements[0].id must be text."},
        {"optional key of the wrong kind", R"([{"deletedAt":false}])",
         "Invalid movements JSON: movements[0].deletedAt must be text or null."},
        {"not a list", R"({"id":"m"})", "Invalid movements JSON: movements must be a list."},
        {"element not an object", "[1]", "Invalid movements JSON: movements[0] must be an object."},
    };
    for (const auto& c : cases) {
        const std::string got = failure_of([&] { domain_allocate_return(c.movements, "so", "p", 1); });
        if (c.prefix_only)
            EXPECT_THAT(got, StartsWith(c.sentence)) << c.name;
        else
            EXPECT_EQ(got, c.sentence) << c.name;
        EXPECT_EQ(got.find("[json.exception"), std::string::npos) << c.name << ": the reader's tag stays out";
    }
}

}  // namespace
}  // namespace returns_test
