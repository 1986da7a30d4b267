#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/purchasing/purchase_landed_cost.hpp"
#include "orvik_core/purchasing/purchase_order_actions.hpp"
#include "orvik_core/purchasing/supplier_return_credit.hpp"

namespace purchasing = orvik_core::purchasing;
using nlohmann::json;

TEST(PurchaseOrderActionsTest, ReceivePayAndReturn) {
    std::vector<purchasing::PurchaseOrderLineProgress> short_line{{"p", 5, 3}};
    EXPECT_TRUE(purchasing::can_receive_purchase_order("open", short_line));
    EXPECT_FALSE(purchasing::can_receive_purchase_order("received", short_line));
    EXPECT_FALSE(purchasing::can_receive_purchase_order("cancelled", short_line));
    EXPECT_FALSE(purchasing::can_receive_purchase_order("open", {{"p", 3, 3}}));
    EXPECT_TRUE(purchasing::can_mark_purchase_order_payment({"open", 10, 4}));
    EXPECT_FALSE(purchasing::can_mark_purchase_order_payment({"cancelled", 10, 4}));
    EXPECT_FALSE(purchasing::can_mark_purchase_order_payment({"open", 10, 10}));

    const std::map<std::string, std::string> types{{"p", "standard"}, {"s", "service"}};
    EXPECT_TRUE(purchasing::can_return_purchase_order("received", short_line, types, std::nullopt));
    EXPECT_FALSE(purchasing::can_return_purchase_order("cancelled", short_line, types, std::nullopt));
    EXPECT_FALSE(purchasing::can_return_purchase_order("received", short_line, {}, std::nullopt));
    EXPECT_FALSE(purchasing::can_return_purchase_order("received", {{"s", 1, 1}}, types, std::nullopt));
    using orvik_core::stock::OnHandMovement;
    std::vector<OnHandMovement> sold_out{OnHandMovement::from("p", "L", std::nullopt, json(3)),
                                         OnHandMovement::from("p", "L", std::nullopt, json(-4))};
    EXPECT_FALSE(purchasing::can_return_purchase_order("received", short_line, types, sold_out));
    sold_out.push_back(OnHandMovement::from("p", "L", std::nullopt, json("2")));
    EXPECT_TRUE(purchasing::can_return_purchase_order("received", short_line, types, sold_out));
}

TEST(PurchaseOrderActionsTest, FulfillmentStatus) {
    std::vector<purchasing::PurchaseOrderMovement> returned{{"purchase_unstock", "po1"}};
    EXPECT_EQ(purchasing::purchase_order_fulfillment_status("po1", {{"p", 5, 5}}, returned), "returned");
    EXPECT_TRUE(purchasing::purchase_order_has_return("po1", returned));
    EXPECT_FALSE(purchasing::purchase_order_has_return("po2", returned));
    EXPECT_EQ(purchasing::purchase_order_fulfillment_status("po2", {{"p", 5, 5}}, returned), "received");
    EXPECT_EQ(purchasing::purchase_order_fulfillment_status("po2", {{"p", 0, 1}}, {}), "partial");
    EXPECT_EQ(purchasing::purchase_order_fulfillment_status("po2", {{"p", 5, 2}}, {}), "partial");
    EXPECT_EQ(purchasing::purchase_order_fulfillment_status("po2", {{"p", 5, 0}}, {}), "unreceived");
}

TEST(PurchaseLandedCostTest, DiscountedLineTotals) {
    struct Case {
        std::optional<std::string> type;
        double discount;
        double gross;
        std::int64_t cents;
    };
    for (const Case& c : {Case{std::nullopt, 0, 1.005, 101}, Case{std::string("percent"), 150, 20, 0},
                          Case{std::string("percent"), 10, 20, 1800}, Case{std::string("amount"), 25, 20, 0},
                          Case{std::string("amount"), 2.5, 20, 1750}, Case{std::string("other"), 5, 20, 2000},
                          Case{std::nullopt, 0, -5, 0}}) {
        auto total = purchasing::calculate_discounted_line_total(c.type, c.discount, c.gross);
        EXPECT_EQ(total.cents, c.cents) << c.gross;
        EXPECT_EQ(total.amount, static_cast<double>(c.cents) / 100);
    }
    auto line = purchasing::PurchaseCostLine::from("l1", std::nullopt, json("1"), json(1.005), json(nullptr));
    auto totals = purchasing::calculate_purchase_order_totals({line}, 2, 0.5);
    EXPECT_EQ(totals.lines[0].line_total, 1.01);
    EXPECT_DOUBLE_EQ(totals.total, 3.51);
}

TEST(PurchaseLandedCostTest, FreightSharesAndLandedCost) {
    const purchasing::PurchaseCostLine a{"a", std::nullopt, 3, 10, 0};
    const purchasing::PurchaseCostLine b{"b", std::nullopt, 7, 10, 0};
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({a, b}, a, 10, 99), 11);
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({a, b}, b, 10, 0), 11);
    // Free lines spread the freight by quantity, then evenly.
    const purchasing::PurchaseCostLine free_a{"a", std::nullopt, 1, 0, 0};
    const purchasing::PurchaseCostLine free_b{"b", std::nullopt, 3, 0, 0};
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({free_a, free_b}, free_a, 8, 0), 2);
    const purchasing::PurchaseCostLine none_a{"a", std::nullopt, 0, 0, 0};
    const purchasing::PurchaseCostLine one{"x", std::nullopt, 2, 0, 0};
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({none_a, none_a}, one, 8, 0), 2);
    const purchasing::PurchaseCostLine odd{"o", std::nullopt, 2, 1.23456, 0};
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({odd}, odd, 0, 0), 1.23456);
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({odd}, {"z", std::nullopt, 0, 1.23456, 0}, 5, 0), 1.23456);
    // A line found among the order lines is priced as costed there.
    EXPECT_EQ(purchasing::purchase_line_landed_unit_cost({odd}, {"o", std::nullopt, 0, 9, 0}, 5, 0), 3.73);
}

TEST(SupplierReturnCreditTest, CreditsPerOrder) {
    auto unstock = [](const std::string& order, const std::string& line, double qty, double cost) {
        orvik_core::stock::CostMovement m;
        m.type = "purchase_unstock";
        m.qty = qty;
        m.unit_cost = cost;
        m.related_document_id = order;
        if (!line.empty()) m.related_document_line_id = line;
        return m;
    };
    auto deleted = unstock("po1", "l1", -1, 100);
    deleted.deleted = true;
    auto credits = purchasing::purchase_return_credits(
        {unstock("po1", "l1", -2, 4.125), unstock("po2", "l1", -1, 0.005), unstock("po2", "l2", -1, 0.005),
         unstock("po3", "", -1, 5), unstock("po4", "l1", 1, 5), deleted});
    EXPECT_EQ(credits, (std::map<std::string, double>{{"po1", 8.25}, {"po2", 0.01}}));
}
