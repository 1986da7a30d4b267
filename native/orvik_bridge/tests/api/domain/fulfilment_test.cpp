#include "orvik_bridge/api/domain/fulfilment.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

constexpr double kFulfilmentNaN = std::numeric_limits<double>::quiet_NaN();
const DomainJsValue kFulfilmentGarbage{"garbage", 5.0, "5"};

std::string fulfilment_shelf(const std::string& product, const std::string& location) {
    return product + '\x1f' + location;
}

DomainFulfillmentStockMovement fulfilment_sale(const std::string& product, DomainJsValue quantity,
                                               const std::string& order, const std::string& note = "",
                                               const std::string& location = "A") {
    return {location, product, std::move(quantity), "sale", order, note};
}

DomainBackorderOrder fulfilment_open_order(const std::string& id, const std::string& date = "2026-05-01",
                                           const std::string& number = "SO-1") {
    return {id, "open", date, number, ""};
}

const domain_walk::WalkGroup kFulfilmentWalk{
    "fulfilment", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_backorder_rows",
             [] {
                 return domain_backorder_rows({}, {{"p", kFulfilmentGarbage, std::nullopt}}, {}, {}).empty();
             }},
            {"domain_build_fulfillment_rows", [] { return domain_build_fulfillment_rows({}, {}, {}, "", {}).empty(); }},
            {"domain_fulfilled_quantity_by_product",
             [] {
                 return domain_fulfilled_quantity_by_product({}, {{"", "", kFulfilmentGarbage, "", std::nullopt, ""}})
                     .empty();
             }},
            {"domain_max_fulfillable_quantity",
             [] { return domain_max_fulfillable_quantity(false, kFulfilmentNaN, kFulfilmentNaN) == 0; }},
            {"domain_order_backorder_state",
             [] {
                 return domain_order_backorder_state({}, {{"p", kFulfilmentGarbage, std::nullopt}}, {}, {}) == "none";
             }},
            {"domain_ordered_quantity_by_product",
             [] {
                 return domain_ordered_quantity_by_product({"", {{"", "p", kFulfilmentGarbage, {}, {}}}, ""}, {})
                     .empty();
             }},
            {"domain_plan_fulfillment",
             [] {
                 return domain_plan_fulfillment(false, {{"p", kFulfilmentNaN, {}, {}, {}, {}}}, {}).empty();
             }},
            {"domain_purchase_order_fulfillment_status",
             [] {
                 return domain_purchase_order_fulfillment_status("", {{"", kFulfilmentNaN, kFulfilmentNaN}}, {}) ==
                        "unreceived";
             }},
            {"domain_reserved_quantity_by_product",
             [] {
                 return domain_reserved_quantity_by_product("", {}, {{"", "", kFulfilmentGarbage}}, {}).empty();
             }},
            {"domain_sales_order_fulfillment_state",
             [] { return domain_sales_order_fulfillment_state({}, {}, {}) == "unfulfilled"; }},
            {"domain_suggest_fulfilment_after_receipt",
             [] {
                 return domain_suggest_fulfilment_after_receipt({{"p", std::nullopt, kFulfilmentNaN}}, {}, {}).empty();
             }},
        };
    }};

// --- back orders ------------------------------------------------------------------

TEST(FulfilmentOperationsTest, BackorderRowsAndStates) {
    const auto order = fulfilment_open_order("so1");
    const std::vector<DomainBackorderLine> lines{{"p", DomainJsValue::of_text("5"), std::nullopt}};
    const struct {
        double picked, on_shelf;
        bool backordered;
        const char* state;
    } cases[] = {{2, 10, true, "ready"}, {0, 10, false, "none"}, {0, 1, true, "backordered"}};
    for (const auto& c : cases) {
        std::vector<DomainFulfillmentStockMovement> moves;
        if (c.picked > 0) moves.push_back(fulfilment_sale("p", DomainJsValue::of_number(-c.picked), "so1"));
        const std::vector<DomainOnHandTotal> on_hand{{fulfilment_shelf("p", "A"), c.on_shelf}};
        EXPECT_EQ(domain_backorder_rows(order, lines, moves, on_hand),
                  (std::vector<DomainBackorderRow>{
                      {"p", 5, c.picked, 5 - c.picked, c.on_shelf, std::nullopt, c.backordered}}));
        EXPECT_EQ(domain_order_backorder_state(order, lines, moves, on_hand), c.state);
    }
}

TEST(FulfilmentOperationsTest, OnlyOpenOrdersOutsideTheTillAreBackordered) {
    const std::vector<DomainBackorderLine> lines{{"p", DomainJsValue::of_number(5), std::nullopt}};
    const std::vector<DomainOnHandTotal> on_hand{{fulfilment_shelf("p", "A"), 1}};
    for (const auto& order : {DomainBackorderOrder{"x", "closed", "", "SO-1", ""},
                              DomainBackorderOrder{"x", "open", "", "SO-1", " pos RECEIPT "},
                              DomainBackorderOrder{"x", "open", "", " pos-7", ""},
                              DomainBackorderOrder{"x", "open", "", "SO-1", "POS credit sale"}}) {
        const auto rows = domain_backorder_rows(order, lines, {}, on_hand);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0].backordered) << order.status << order.number << order.notes;
        EXPECT_EQ(domain_order_backorder_state(order, lines, {}, on_hand), "none");
    }
}

TEST(FulfilmentOperationsTest, BackorderAvailabilityFollowsTheShelfKeys) {
    const auto order = fulfilment_open_order("so1");
    // Without a location every fulfilment_shelf of the product counts, not a product whose id merely starts alike.
    const std::vector<DomainOnHandTotal> on_hand{{fulfilment_shelf("p", "A"), 1},
                                                 {fulfilment_shelf("p2", "A"), 50},
                                                 {fulfilment_shelf("p", "B"), 2},
                                                 {fulfilment_shelf("p", "A"), 4}};
    const auto anywhere = domain_backorder_rows(order, {{"p", DomainJsValue::of_number(9), std::nullopt}}, {}, on_hand);
    ASSERT_EQ(anywhere.size(), 1u);
    EXPECT_EQ(anywhere[0].available_at_source, 6) << "the later of two equal keys wins";

    const auto located = domain_backorder_rows(order,
                                               {{"p", DomainJsValue::of_number(0), std::string("A")},
                                                {"p", DomainJsValue::of_number(2), std::string("C")},
                                                {"p", DomainJsValue::of_number(1), std::string("B")}},
                                               {}, on_hand);
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0].ordered, 3);
    EXPECT_EQ(located[0].location_id, "C") << "the first line with a positive quantity names it";
    EXPECT_EQ(located[0].available_at_source, 0) << "shelf C is missing";

    EXPECT_TRUE(domain_backorder_rows(order,
                                      {{"p", DomainJsValue::of_number(0), std::nullopt},
                                       {"q", DomainJsValue::of_number(-2), std::nullopt}},
                                      {}, on_hand)
                    .empty());
    EXPECT_EQ(domain_order_backorder_state(order, {{"p", DomainJsValue::of_number(0), std::nullopt}}, {}, on_hand),
              "none");
}

TEST(FulfilmentOperationsTest, SuggestionsAfterAReceiptServeTheEarliestOrderFirst) {
    DomainBackorderCandidate later{
        fulfilment_open_order("so2", "2026-05-02", "SO-2"), {{"p", DomainJsValue::of_number(4), std::nullopt}}, {}};
    DomainBackorderCandidate ten{
        fulfilment_open_order("so10", "2026-05-01", "SO-10"), {{"p", DomainJsValue::of_number(3), std::nullopt}}, {}};
    DomainBackorderCandidate nine{
        fulfilment_open_order("so9", "2026-05-01", "SO-9"),
        {{"p", DomainJsValue::of_number(2), std::nullopt}, {"q", DomainJsValue::of_number(1), std::nullopt}},
        {}};
    DomainBackorderCandidate till{
        fulfilment_open_order("pos", "2026-04-01", "POS-1"), {{"p", DomainJsValue::of_number(9), std::nullopt}}, {}};
    const auto suggestions =
        domain_suggest_fulfilment_after_receipt({{"p", std::string("A"), 4}}, {later, ten, nine, till}, {});
    EXPECT_EQ(suggestions, (std::vector<DomainFulfilmentSuggestion>{
                               {"so9", "p", 2, false},  // q is still short
                               {"so10", "p", 2, false},
                           }));
}

// --- fulfilment rows and plans -----------------------------------------------------------

const std::vector<DomainFulfillmentProduct> kFulfilmentProducts{
    {"p", "Paint", "P-1", "stock"}, {"q", "Quartz", "Q-1", "stock"}, {"svc", "Fitting", "F-1", "service"}};

DomainFulfillmentSalesOrder fulfilment_order(std::vector<DomainFulfillmentOrderLine> lines,
                                             const std::string& status = "open") {
    return {"so1", std::move(lines), status};
}

TEST(FulfilmentOperationsTest, RowsPickTheirLocationAndCountWhatWasPicked) {
    const auto order = fulfilment_order({{"l1", "p", DomainJsValue::of_text("4"), std::string("own-sku"), std::nullopt},
                                         {"l2", "q", DomainJsValue::of_number(2), std::nullopt, std::string("B")},
                                         {"l3", "svc", DomainJsValue::of_number(1), std::nullopt, std::nullopt},
                                         {"l4", "gone", DomainJsValue::of_number(1), std::nullopt, std::nullopt}});
    const std::vector<DomainFulfillmentLocation> locations{{"A", "Shop"}, {"B", "Store"}};
    const std::vector<DomainFulfillmentStockMovement> movements{
        fulfilment_sale("p", DomainJsValue::of_number(-1), "so1", "", "B"),
        fulfilment_sale("p", DomainJsValue::of_number(-2), "so1", "Reversed return of R-1", "B"),
        {"B", "p", DomainJsValue::of_number(10), "purchase", std::nullopt, ""},
        {"B", "q", DomainJsValue::of_text("7"), "purchase", std::nullopt, ""}};
    const auto rows = domain_build_fulfillment_rows(locations, order, kFulfilmentProducts, std::string("A"), movements);
    EXPECT_EQ(rows, (std::vector<DomainFulfillmentRow>{{7, 1, "B", "Store", 4, "p", "Paint", 3, "own-sku"},
                                                       {7, 0, "B", "Store", 2, "q", "Quartz", 2, "Q-1"}}))
        << "a product without a line location takes the first line's that has one";
    EXPECT_TRUE(domain_build_fulfillment_rows({}, order, kFulfilmentProducts, std::nullopt, movements).empty());

    EXPECT_EQ(domain_ordered_quantity_by_product(order, kFulfilmentProducts),
              (std::vector<DomainReturnQuantityEntry>{{"p", 4}, {"q", 2}}));
    EXPECT_EQ(domain_fulfilled_quantity_by_product(order, movements),
              (std::vector<DomainReturnQuantityEntry>{{"p", 1}}))
        << "a reversal is no fulfilment";
}

TEST(FulfilmentOperationsTest, FulfilmentStates) {
    const auto services = fulfilment_order({{"l1", "svc", DomainJsValue::of_number(1), std::nullopt, std::nullopt}});
    EXPECT_EQ(domain_sales_order_fulfillment_state(services, kFulfilmentProducts, {}), "unfulfilled");
    EXPECT_EQ(
        domain_sales_order_fulfillment_state(fulfilment_order(services.lines, "fulfilled"), kFulfilmentProducts, {}),
        "fulfilled");

    const auto order = fulfilment_order({{"l1", "p", DomainJsValue::of_number(2), std::nullopt, std::nullopt}});
    EXPECT_EQ(domain_sales_order_fulfillment_state(order, kFulfilmentProducts, {}), "unfulfilled");
    EXPECT_EQ(domain_sales_order_fulfillment_state(order, kFulfilmentProducts,
                                                   {fulfilment_sale("p", DomainJsValue::of_number(-1), "so1")}),
              "partial");
    EXPECT_EQ(domain_sales_order_fulfillment_state(order, kFulfilmentProducts,
                                                   {fulfilment_sale("p", DomainJsValue::of_text("-2"), "so1")}),
              "fulfilled");
    EXPECT_EQ(domain_sales_order_fulfillment_state(
                  order, kFulfilmentProducts,
                  {fulfilment_sale("p", DomainJsValue::of_number(-2), "so1", "Reversed return of R-1")}),
              "unfulfilled");
}

DomainFulfillmentRow fulfilment_row(const std::string& product, double remaining, double available) {
    return {available, 0, "A", "Shop", remaining, product, product, remaining, product};
}

TEST(FulfilmentOperationsTest, PlansCapEachRowByStockAndTakeTheLaterRequest) {
    const std::vector<DomainFulfillmentRow> rows{fulfilment_row("p", 5, 3), fulfilment_row("q", 4, 10)};
    const std::vector<DomainFulfillmentRequestEntry> requests{
        {"p", 1, {}, {}, {}, {}},
        {"q", 4, 1, std::string("A"), std::nullopt, std::string("bin-3")},
        {"p", 5, {}, {}, {}, {}}};
    EXPECT_EQ(domain_plan_fulfillment(false, requests, rows),
              (std::vector<DomainFulfillmentPlanLine>{{"A", "Shop", "p", 3, std::nullopt},
                                                      {"A", "Shop", "q", 1, std::string("bin-3")}}))
        << "the later request for p replaces the earlier; the bin's own count bounds q";
    EXPECT_EQ(domain_plan_fulfillment(true, requests, rows)[0].quantity, 5);
    EXPECT_EQ(domain_plan_fulfillment(false, {{"p", 2, 9, std::string("Z"), std::string("Annex"), std::nullopt}}, rows),
              (std::vector<DomainFulfillmentPlanLine>{{"Z", "Annex", "p", 2, std::nullopt}}));

    const struct {
        bool allow;
        double available, remaining, cap;
    } caps[] = {{false, -3, 5, 0}, {false, 10, 4, 4}, {true, -3, 5, 5}, {false, kFulfilmentNaN, 4, 4}};
    for (const auto& c : caps)
        EXPECT_EQ(domain_max_fulfillable_quantity(c.allow, c.available, c.remaining), c.cap)
            << c.allow << " " << c.available << " " << c.remaining;
}

// --- reservations and purchase orders ------------------------------------------------------

TEST(FulfilmentOperationsTest, OpenOrdersReserveWhatTheirSalesHaveNotTaken) {
    const std::vector<DomainAvailabilityOrder> orders{{"so1", "open", "SO-1", ""},
                                                      {"so2", "Open", "SO-2", ""},
                                                      {"so3", "open", "SO-3", "POS receipt"},
                                                      {"so4", "open", "SO-4", ""}};
    const std::vector<DomainAvailabilityLine> lines{{"so1", "p1", DomainJsValue::of_text("10")},
                                                    {"so2", "p1", DomainJsValue::of_number(5)},
                                                    {"so3", "p1", DomainJsValue::of_number(5)},
                                                    {"so4", "p1", DomainJsValue::of_number(2)},
                                                    {"so4", "p2", DomainJsValue::of_number(9)}};
    const std::vector<DomainFulfillmentStockMovement> movements{
        fulfilment_sale("p1", DomainJsValue::of_number(-4), "so1"),
        fulfilment_sale("p1", DomainJsValue::of_text("-3"), "so1"),
        fulfilment_sale("p1", DomainJsValue::of_number(-2), "so1", "Reversed return of R-1"),
        fulfilment_sale("p1", DomainJsValue::of_number(-2), "so4"),
        {"a", "p1", DomainJsValue::of_number(-9), "sale", std::nullopt, ""}};
    EXPECT_EQ(domain_reserved_quantity_by_product("p1", orders, lines, movements),
              (std::vector<DomainReservedOrderProduct>{{"so1", "p1", 3}}));
    EXPECT_TRUE(domain_reserved_quantity_by_product("p1", {}, lines, movements).empty());
}

TEST(FulfilmentOperationsTest, PurchaseOrderReceivingStatus) {
    const struct {
        std::vector<DomainPurchaseOrderLineProgress> lines;
        std::vector<DomainPurchaseOrderMovement> movements;
        const char* status;
    } cases[] = {
        {{{"p", 5, 5}}, {{std::string("po1"), "purchase_unstock"}}, "returned"},
        {{{"p", 5, 5}}, {{std::string("po2"), "purchase_unstock"}}, "received"},
        {{{"p", 3, 1}, {"q", 2, 4}}, {}, "received"},
        {{{"p", 0, 1}}, {}, "partial"},
        {{{"p", 5, 0}}, {{std::nullopt, "purchase_unstock"}}, "unreceived"},
        {{}, {}, "unreceived"},
        {{}, {{std::string("po1"), "purchase_unstock"}}, "returned"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_purchase_order_fulfillment_status("po1", c.lines, c.movements), c.status) << c.status;
}

}  // namespace
