#include "orvik_core/sales/sales_order_fulfillment.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace sales = orvik_core::sales;

namespace {

sales::ShelfTable shelves(std::initializer_list<std::tuple<const char*, const char*, double>> rows) {
    sales::ShelfTable t;
    for (const auto& [product, location, q] : rows) t.set(sales::shelf_key(product, location), q);
    return t;
}

sales::FulfillmentStockMovement pick(const char* product, double qty, const char* order = "so1",
                                     const char* location = "L1", const char* type = "sale", const char* note = "") {
    return {location, product, qty, type, std::string(order), note};
}

TEST(FulfillmentShelves, TakeAndOnHand) {
    auto t = shelves({{"p", "A", 2}, {"p", "B", -1}, {"q", "A", 9}, {"p", "C", 5}});
    sales::shelf_take(t, "p", std::nullopt, 4);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("p", "A")), 0);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("p", "B")), -1);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("p", "C")), 3);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("q", "A")), 9);
    EXPECT_EQ(sales::product_on_hand("p", t), 2);

    sales::shelf_take(t, "p", std::string("Z"), 3);
    EXPECT_EQ(t.entries().back().first, sales::shelf_key("p", "Z"));
    EXPECT_EQ(t.entries().back().second, 0);
    sales::shelf_take(t, "q", std::string("A"), 20);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("q", "A")), 0);
    EXPECT_EQ(sales::product_on_hand("none", t), 0);
    EXPECT_EQ(sales::shelf_key("p", "A"), std::string("p\x1f"
                                                      "A"));
}

TEST(FulfillmentQuantities, OrderedPickedReturnedAndState) {
    const std::vector<sales::FulfillmentProduct> products = {{"p1", "Rice", "R1", "stocked", std::nullopt},
                                                             {"p2", "Oil", "O1", "stocked", std::nullopt},
                                                             {"svc", "Delivery", "", "service", std::nullopt},
                                                             {"ns", "Gift", "", "non_stocked", std::nullopt}};
    sales::FulfillmentSalesOrder order{"so1",
                                       {{"l1", "p1", 3, std::nullopt, std::nullopt},
                                        {"l2", "p2", 2, std::nullopt, std::nullopt},
                                        {"l3", "p1", 2, std::nullopt, std::nullopt},
                                        {"l4", "svc", 1, std::nullopt, std::nullopt},
                                        {"l5", "missing", 1, std::nullopt, std::nullopt},
                                        {"l6", "p2", -4, std::nullopt, std::nullopt}},
                                       "open"};
    const auto ordered = sales::ordered_quantity_by_product(order, products);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.entries()[0], std::make_pair(std::string("p1"), 5.0));
    EXPECT_EQ(ordered.entries()[1], std::make_pair(std::string("p2"), 2.0));

    const std::vector<sales::FulfillmentStockMovement> movements = {
        pick("p1", -2),
        pick("p1", 1),
        pick("p2", -1, "other"),
        pick("p1", -4, "so1", "L1", "sale", "Reversed return of SR-1"),
        pick("p1", 3, "so1", "L1", "sales_return"),
        pick("p2", 1, "so1", "L1", "sales_return"),
        pick("p2", -1, "so1", "L1", "adjustment", "Reversed return of SR-2")};
    const auto picked = sales::fulfilled_quantity_by_product("so1", movements);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.value_or_zero("p1"), 3);
    const auto returned = sales::returned_net_by_product("so1", movements);
    EXPECT_EQ(returned.size(), 0u);  // p1: 3 - 4 < 0; p2: 1 - 1 = 0

    struct Case {
        double picked_p1;
        double picked_p2;
        const char* state;
    };
    for (const auto& c :
         {Case{2, 0, "partial"}, Case{0, 0, "unfulfilled"}, Case{5, 3, "fulfilled"}, Case{5, 1.999, "partial"}}) {
        std::vector<sales::FulfillmentStockMovement> picks;
        if (c.picked_p1 != 0) picks.push_back(pick("p1", -c.picked_p1));
        if (c.picked_p2 != 0) picks.push_back(pick("p2", -c.picked_p2));
        EXPECT_EQ(sales::sales_order_fulfillment_state(order, products, picks), c.state)
            << c.picked_p1 << "/" << c.picked_p2;
    }
    sales::FulfillmentSalesOrder services{"so2", {{"l1", "svc", 1, std::nullopt, std::nullopt}}, "open"};
    EXPECT_EQ(sales::sales_order_fulfillment_state(services, products, {}), "unfulfilled");
    services.status = "fulfilled";
    EXPECT_EQ(sales::sales_order_fulfillment_state(services, products, {}), "fulfilled");
}

TEST(FulfillmentRows, SourcesSkusAndAvailability) {
    const std::vector<sales::FulfillmentLocation> locations = {{"L1", "Shop"}, {"L2", "Store"}};
    const std::vector<sales::FulfillmentProduct> products = {{"p1", "Rice", "R1", "stocked", std::nullopt},
                                                             {"p2", "Oil", "O1", "stocked", std::string("L2")},
                                                             {"p3", "Salt", "S1", "stocked", std::nullopt}};
    const sales::FulfillmentSalesOrder order{"so1",
                                             {{"a", "p1", 4, std::string("X1"), std::nullopt},
                                              {"b", "p2", 2, std::nullopt, std::string("nowhere")},
                                              {"c", "p3", 1, std::nullopt, std::string("L2")}},
                                             "open"};
    const std::vector<sales::FulfillmentStockMovement> movements = {{"L2", "p1", 10, "receipt", std::nullopt, ""},
                                                                    {"L2", "p1", -1, "sale", std::string("so1"), ""},
                                                                    {"L1", "p1", 50, "receipt", std::nullopt, ""},
                                                                    {"L2", "p2", 7, "receipt", std::nullopt, ""}};
    const auto rows = sales::build_fulfillment_rows(locations, order, products, std::string("L1"), movements);
    ASSERT_EQ(rows.size(), 3u);
    // p1's own line names no location, so the first line location of the order (L2) is used.
    EXPECT_EQ(
        nlohmann::json(sales::fulfillment_row_json(rows[0])).dump(),
        R"({"available":9,"fulfilled":1,"locationId":"L2","locationName":"Store","ordered":4,"productId":"p1","productName":"Rice","remaining":3,"sku":"X1"})");
    EXPECT_EQ(rows[1].location_id, "L2");
    EXPECT_EQ(rows[1].sku, "O1");
    EXPECT_EQ(rows[1].available, 7);

    EXPECT_TRUE(sales::build_fulfillment_rows({}, order, products, std::nullopt, movements).empty());
    const sales::FulfillmentSalesOrder plain{"so1", {{"a", "p1", 4, std::nullopt, std::nullopt}}, "open"};
    EXPECT_EQ(sales::build_fulfillment_rows(locations, plain, products, std::string("L2"), movements)[0].location_id,
              "L2");
    EXPECT_EQ(sales::build_fulfillment_rows(locations, plain, products, std::string("gone"), movements)[0].location_id,
              "L1");
}

sales::FulfillmentRow fulfillment_row(const char* product, const char* location, double remaining, double available) {
    sales::FulfillmentRow r;
    r.product_id = product;
    r.location_id = location;
    r.location_name = std::string(location) + " name";
    r.remaining = remaining;
    r.available = available;
    return r;
}

TEST(FulfillmentPlan, RoomRunningTotalsAndBins) {
    const std::vector<sales::FulfillmentRow> rows = {fulfillment_row("p", "L1", 5, 6), fulfillment_row("p", "L1", 5, 6),
                                                     fulfillment_row("q", "L1", 4, 10),
                                                     fulfillment_row("r", "L1", 3, 0)};
    sales::FulfillmentRequests requests = {{"p", {5, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                                           {"q", {4, 1, std::string("L1"), std::nullopt, std::string("bin-3")}},
                                           {"r", {2, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}};
    const auto plan = sales::plan_fulfillment(false, requests, rows);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].quantity, 5);
    EXPECT_EQ(plan[1].quantity, 1);  // only 6 at the source, 5 already taken
    EXPECT_EQ(plan[2].quantity, 1);  // the bin's own count bounds it
    EXPECT_EQ(plan[2].sublocation_id, "bin-3");
    EXPECT_EQ(nlohmann::json(sales::plan_line_json(plan[0])).dump(),
              R"({"locationId":"L1","locationName":"L1 name","productId":"p","quantity":5,"sublocationId":null})");

    const auto negative = sales::plan_fulfillment(true, requests, rows);
    ASSERT_EQ(negative.size(), 4u);
    EXPECT_EQ(negative[1].quantity, 5);
    EXPECT_EQ(negative[3].quantity, 2);

    sales::FulfillmentRequests elsewhere = {{"p", {3, 2, std::string("L9"), std::string("Annex"), std::nullopt}}};
    const auto moved = sales::plan_fulfillment(false, elsewhere, {fulfillment_row("p", "L1", 5, 6)});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].quantity, 2);
    EXPECT_EQ(moved[0].location_name, "Annex");
    EXPECT_TRUE(sales::plan_fulfillment(false, {{"p", {-3, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
                                        {fulfillment_row("p", "L1", 5, 6)})
                    .empty());
}

TEST(FulfillmentPlan, MaxFulfillableCapsByStockUnlessNegativeStockIsAllowed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        bool allow_negative;
        double available, remaining, cap;
    } cases[] = {
        {false, -3, 5, 0},  {false, 10, 4, 4}, {true, -3, 5, 5},   {false, 2, 5, 2},
        {false, nan, 4, 4}, {true, nan, 4, 4}, {false, 3, nan, 0},  // no number to plan against: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(sales::max_fulfillable_quantity(c.allow_negative, c.available, c.remaining), c.cap)
            << c.allow_negative << " " << c.available << " " << c.remaining;
    EXPECT_TRUE(std::isnan(sales::max_fulfillable_quantity(true, 3, nan))) << "passed through unchanged";

    sales::FulfillmentRow broken = fulfillment_row("p", "L1", 5, 6);
    broken.remaining = nan;
    EXPECT_TRUE(
        sales::plan_fulfillment(false, {{"p", {3, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}}, {broken})
            .empty());
}

sales::BackorderOrder open_order(const char* id, const char* date = "2024-05-01", const char* number = "SO-1") {
    return {id, "open", date, number, ""};
}

TEST(Backorders, RowsAndStates) {
    const auto order = open_order("so1");
    const std::vector<sales::BackorderLine> lines = {{"p", 5, std::nullopt}};
    struct Case {
        double picked;
        double on_shelf;
        bool backordered;
        const char* state;
    };
    for (const auto& c : {Case{2, 10, true, "ready"}, Case{0, 10, false, "none"}, Case{0, 1, true, "backordered"}}) {
        std::vector<sales::FulfillmentStockMovement> moves;
        if (c.picked > 0) moves.push_back(pick("p", -c.picked));
        const auto t = shelves({{"p", "A", c.on_shelf}});
        const auto rows = sales::backorder_rows(order, lines, moves, t);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].backordered, c.backordered);
        EXPECT_EQ(rows[0].open, 5 - c.picked);
        EXPECT_EQ(sales::order_backorder_state(order, lines, moves, t), c.state);
    }
    const auto t = shelves({{"p", "A", 1}});
    for (auto ineligible : {sales::BackorderOrder{"x", "closed", "", "SO-1", ""},
                            sales::BackorderOrder{"x", "open", "", "SO-1", " pos RECEIPT "},
                            sales::BackorderOrder{"x", "open", "", " pos-7", ""},
                            sales::BackorderOrder{"x", "open", "", "SO-1", "POS credit sale"}}) {
        EXPECT_EQ(sales::order_backorder_state(ineligible, lines, {}, t), "none")
            << ineligible.number << ineligible.terms;
    }
    const auto located = sales::backorder_rows(order, {{"p", 2, std::string("B")}, {"p", 1, std::string("A")}}, {}, t);
    EXPECT_EQ(located[0].ordered, 3);
    EXPECT_EQ(located[0].available_at_source, 0);  // shelf B is missing
    EXPECT_EQ(
        nlohmann::ordered_json(sales::backorder_row_json(located[0])).dump(),
        R"({"productId":"p","ordered":3,"picked":0,"open":3,"availableAtSource":0,"locationId":"B","backordered":true})");
}

TEST(Backorders, OnHandBeforeReceiptAndNaturalOrder) {
    const auto t = shelves({{"p", "A", 3}, {"p", "B", 4}});
    const auto before =
        sales::on_hand_before_receipt({{"p", std::nullopt, 5}, {"p", std::string("B"), 0}, {"p", std::nullopt, -2}}, t);
    EXPECT_EQ(before.value_or_zero(sales::shelf_key("p", "A")), 0);
    EXPECT_EQ(before.value_or_zero(sales::shelf_key("p", "B")), 2);
    EXPECT_EQ(t.value_or_zero(sales::shelf_key("p", "A")), 3);

    EXPECT_TRUE(sales::natural_cmp("SO-2", "SO-10") < 0);
    EXPECT_TRUE(sales::natural_cmp("SO-010", "SO-10") > 0);
    EXPECT_TRUE(sales::natural_cmp("B", "a") < 0);
    EXPECT_TRUE(sales::natural_cmp("A1", "AB") < 0);
    EXPECT_TRUE(sales::natural_cmp("SO-10", "SO-10") == 0);
    EXPECT_TRUE(sales::natural_cmp("SO", "SO-1") < 0);
}

TEST(Backorders, SuggestionsAfterReceipt) {
    // Shelf after the receipt of 4 at A: 4 on hand; each order short by 3 with 0 available before.
    const sales::ShelfTable after = shelves({{"p", "A", 4}});
    const std::vector<sales::BackorderReceipt> receipts = {{"p", std::string("A"), 4}};
    const sales::BackorderCandidate later{open_order("o10", "2024-05-01", "SO-10"), {{"p", 3, std::string("A")}}, {}};
    const sales::BackorderCandidate earlier{open_order("o9", "2024-05-01", "SO-9"), {{"p", 3, std::string("A")}}, {}};
    // The shelf still holds 4 (the received goods): SO-9 is served from stock, SO-10 gets the rest.
    const auto s = sales::suggest_fulfilment_after_receipt(receipts, {later, earlier}, shelves({{"p", "A", 0}}));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].order_id, "o9");
    EXPECT_EQ(s[0].qty_now_fulfillable, 3);
    EXPECT_TRUE(s[0].fully_ready);
    EXPECT_EQ(s[1].order_id, "o10");
    EXPECT_EQ(s[1].qty_now_fulfillable, 1);
    EXPECT_FALSE(s[1].fully_ready);
    EXPECT_EQ(nlohmann::ordered_json(sales::suggestion_json(s[1])).dump(),
              R"({"orderId":"o10","productId":"p","qtyNowFulfillable":1,"fullyReady":false})");

    // With 2 already on the shelf, SO-9 needs 1 from the receipt; its stock is promised first.
    const auto with_stock =
        sales::suggest_fulfilment_after_receipt(receipts, {later, earlier}, shelves({{"p", "A", 2}}));
    ASSERT_EQ(with_stock.size(), 2u);
    EXPECT_EQ(with_stock[0].qty_now_fulfillable, 3);
    EXPECT_EQ(with_stock[1].qty_now_fulfillable, 3);
    EXPECT_TRUE(with_stock[1].fully_ready);

    // A row without a location draws located receipts first, then unlocated ones.
    const sales::BackorderCandidate anywhere{open_order("o1"), {{"p", 5, std::nullopt}, {"q", 2, std::nullopt}}, {}};
    const auto mixed = sales::suggest_fulfilment_after_receipt(
        {{"p", std::nullopt, 1}, {"p", std::string("B"), 2}, {"p", std::string("A"), 1}}, {anywhere}, shelves({}));
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].qty_now_fulfillable, 4);
    EXPECT_FALSE(mixed[0].fully_ready);  // q stays short and p lacks 1
    EXPECT_TRUE(sales::suggest_fulfilment_after_receipt({{"p", std::nullopt, 0}}, {anywhere}, shelves({})).empty());
}

}  // namespace
