#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stock/costing/stock_costing_line_costs.hpp"
#include "support/costing_test_print.hpp"

namespace stock = orvik_core::stock;

namespace {

stock::CostMovement sale(const std::string& id, double qty, std::vector<stock::LotDraw> lots,
                         const std::string& line = "", const std::string& product = "P") {
    stock::CostMovement m;
    m.id = id;
    m.product_id = product;
    m.location_id = "L1";
    m.type = "sale";
    m.day = "2024-01-01";
    m.qty = qty;
    m.related_document_id = "SO1";
    if (!line.empty()) m.related_document_line_id = line;
    if (!lots.empty()) m.cost_lots = std::move(lots);
    return m;
}

stock::CostMovement give_back(const std::string& id, double qty, std::vector<stock::LotDraw> lots,
                              const std::string& line = "") {
    auto m = sale(id, qty, std::move(lots), line);
    m.type = "sales_return";
    return m;
}

stock::LotDraw lot(const char* id, double qty, double cost, bool estimated = false) {
    return stock::LotDraw{id, id, "2024-01-01", qty, cost, estimated, false};
}

}  // namespace

TEST(LineCostTest, SalesMergeDrawsOfOneLotAtOneCost) {
    std::vector<stock::CostMovement> ms{sale("s1", -3, {lot("A", 3, 2)}, "l1"),
                                        sale("s2", -2, {lot("A", 2, 2), lot("A", 1, 2.5)}, "l1")};
    auto c = stock::line_cost(ms, "SO1", std::string("l1"), "P");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->draws.size(), 2u);
    EXPECT_EQ(c->draws[0].qty, 5);
    EXPECT_EQ(c->draws[1].cost, 2.5);
    EXPECT_EQ(c->qty, 5);
    EXPECT_EQ(c->cost, 12.5);
    EXPECT_FALSE(c->estimated || c->corrected || c->unknown);
}

TEST(LineCostTest, ReturnsReduceQuantityAndCostButNotDraws) {
    std::vector<stock::CostMovement> ms{sale("s1", -5, {lot("A", 5, 2)}, "l1"),
                                        give_back("r1", 2, {lot("A", 2, 2)}, "l1")};
    auto c = stock::line_cost(ms, "SO1", std::string("l1"), "P");
    EXPECT_EQ(c->qty, 3);
    EXPECT_EQ(c->cost, 6);
    EXPECT_EQ(c->draws[0].qty, 5);

    auto plain = sale("s9", -2, {});
    plain.unit_cost = 4;
    auto p = stock::line_cost({plain}, "SO1", std::nullopt, "P");
    ASSERT_EQ(p->draws.size(), 1u);
    EXPECT_EQ(p->draws[0].qty, 2);
    EXPECT_EQ(p->cost, 8);
    EXPECT_FALSE(stock::line_cost({plain}, "SO2", std::nullopt, "P"));
}

TEST(LineCostTest, ZeroCostIsUnknownOnlyWhileStillSold) {
    std::vector<stock::CostMovement> ms{sale("s1", -2, {lot("A", 2, 0)}, "l1")};
    EXPECT_TRUE(stock::line_cost(ms, "SO1", std::string("l1"), "P")->unknown);
    ms.push_back(give_back("r1", 2, {lot("A", 2, 0)}, "l1"));
    EXPECT_FALSE(stock::line_cost(ms, "SO1", std::string("l1"), "P")->unknown);
    auto estimated = sale("s2", -1, {lot("B", 1, 3, true)}, "l2");
    estimated.cost_status = "corrected";
    auto c = stock::line_cost({estimated}, "SO1", std::string("l2"), "P");
    EXPECT_TRUE(c->estimated);
    EXPECT_TRUE(c->corrected);
    EXPECT_EQ(
        c->to_value().dump(),
        R"({"corrected":true,"cost":3.0,"draws":[{"cost":3.0,"date":"2024-01-01","estimated":true,"lot":"B","origin":"B","qty":1.0}],"estimated":true,"qty":1.0,"unknown":false})");
}

TEST(SharedLineCostsTest, DocumentCostIsSharedByNetBase) {
    std::vector<stock::CostMovement> ms{sale("s1", -4, {lot("A", 4, 1)}, "l1"), sale("s2", -6, {lot("A", 6, 1)}, "l2")};
    std::vector<stock::LineRef> lines{{"l1", "P", 4, 1}, {"l2", "P", 6, 1}};
    auto shares = stock::shared_line_costs(ms, "SO1", lines);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0]->cost, 4);
    EXPECT_EQ(shares[1]->cost, 6);
    EXPECT_DOUBLE_EQ(shares[0]->draws[0].qty, 4);

    std::vector<stock::CostMovement> three{sale("s1", -3, {lot("A", 3, 10.0 / 3)})};
    std::vector<stock::LineRef> equal{{"a", "P", 1, 1}, {"b", "P", 1, 1}, {"c", "P", 1, 1}};
    auto split = stock::shared_line_costs(three, "SO1", equal);
    EXPECT_EQ(split[0]->cost, 3.33);
    EXPECT_EQ(split[1]->cost, 3.33);
    EXPECT_EQ(split[2]->cost, 3.34);
    EXPECT_TRUE(stock::shared_line_costs(three, "SO1", {}).empty());
}

TEST(SharedLineCostsTest, FullyReturnedLinesFallBackToSoldBases) {
    std::vector<stock::CostMovement> ms{sale("s1", -2, {lot("A", 2, 5)}, "l1"),
                                        give_back("r1", 2, {lot("A", 2, 5)}, "l1")};
    std::vector<stock::LineRef> lines{{"l1", "P", 2, 1}, {"l2", "P", 3, 1}};
    auto shares = stock::shared_line_costs(ms, "SO1", lines);
    ASSERT_TRUE(shares[0]);
    EXPECT_EQ(shares[0]->qty, 0);
    EXPECT_EQ(shares[0]->cost, 0);
    EXPECT_FALSE(shares[1]);  // never sold
}

TEST(LineNetBaseTest, UnnamedSalesGoWhereThereIsRoom) {
    std::vector<stock::CostMovement> ms{sale("s1", -3, {}, "l2"), sale("s2", -2, {})};
    std::vector<stock::LineRef> lines{{"l1", "P", 2, 1}, {"l2", "P", 3, 1}};
    auto bases = stock::line_net_base(ms, "SO1", lines);
    EXPECT_EQ(bases[0], (std::pair<double, double>{2, 2}));
    EXPECT_EQ(bases[1], (std::pair<double, double>{3, 3}));

    // Returns without a line fill the largest units with whole units first.
    std::vector<stock::LineRef> packs{{"each", "P", 4, 1}, {"box", "P", 2, 6}};
    std::vector<stock::CostMovement> sold{sale("s1", -4, {}, "each"), sale("s2", -12, {}, "box"),
                                          give_back("r1", 7, {})};
    auto net = stock::line_net_base(sold, "SO1", packs);
    EXPECT_EQ(net[0], (std::pair<double, double>{4, 3}));
    EXPECT_EQ(net[1], (std::pair<double, double>{12, 6}));
}

TEST(CostEntriesTest, EntriesByTypeSortedByDate) {
    stock::CostMovement landed;
    landed.id = "lc";
    landed.type = "landed_cost";
    landed.day = "2024-02-02";
    landed.related_document_line_id = "r1";
    landed.cost_lots = std::vector<stock::LotDraw>{{"r1", "r1", "2024-01-01", 4, 0.5},
                                                   {std::nullopt, "r1", std::nullopt, 6, 0.5, false, true}};
    stock::CostMovement unstock;
    unstock.id = "u";
    unstock.type = "purchase_unstock";
    unstock.day = "2024-02-01";
    unstock.qty = -2;
    unstock.unit_cost = 12.5;
    unstock.related_document_line_id = "x";
    unstock.cost_lots = std::vector<stock::LotDraw>{{"r1", "r1", "2024-01-01", 2, 10}};
    stock::CostMovement correction;
    correction.id = "c";
    correction.type = "receipt_correction";
    correction.day = "2024-02-03";
    correction.qty = 3;
    correction.unit_cost = 2;
    stock::CostMovement plain_sale;
    plain_sale.type = "sale";
    plain_sale.qty = -1;
    auto entries = stock::cost_entries({landed, unstock, correction, plain_sale});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].movement_id, "u");
    EXPECT_EQ(entries[0].amount, -5);
    EXPECT_EQ(entries[0].stock_value, -20);
    EXPECT_FALSE(entries[0].delivery);
    EXPECT_EQ(entries[1].amount, 3);
    EXPECT_EQ(entries[1].stock_value, 2);
    EXPECT_EQ(*entries[1].delivery, "r1");
    EXPECT_EQ(entries[2].stock_value, 6);
    EXPECT_EQ(entries[2].amount, 0);
}
