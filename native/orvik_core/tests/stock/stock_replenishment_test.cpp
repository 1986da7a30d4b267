#include <gtest/gtest.h>

#include <cmath>

#include "stock/stock_replenishment.hpp"

namespace stock = orvik_core::stock;
using CK = stock::CountRefusal::Kind;
using BK = stock::BuyingRefusal::Kind;

TEST(ValidateCountTest, Refusals) {
    const std::map<std::string, std::string> expected{{"p1", "r1"}, {"p2", "r2"}, {"p3", "r3"}};
    struct Case {
        std::vector<stock::CountedItem> items;
        std::optional<stock::CountRefusal> refusal;
    };
    for (const Case& c : {
             Case{{{1, "p1", "r1"}, {1, "p1", "r1"}}, stock::CountRefusal{CK::DuplicateProduct, "p1"}},
             Case{{{1, "zz", "r1"}}, stock::CountRefusal{CK::UnexpectedProduct, "zz"}},
             Case{{{std::nullopt, "p2", "r2"}}, stock::CountRefusal{CK::MissingCount, "p2"}},
             Case{{{-1, "p1", "r1"}}, stock::CountRefusal{CK::InvalidQuantity, "p1"}},
             Case{{{std::nan(""), "p1", "r1"}}, stock::CountRefusal{CK::InvalidQuantity, "p1"}},
             Case{{{4, "p1", "old"}}, stock::CountRefusal{CK::ChangedStock, "p1"}},
             Case{{{-0.0, "p3", "r3"}}, stock::CountRefusal{CK::MissingCount, "p1"}},
             Case{{{0, "p1", "r1"}, {2, "p2", "r2"}}, stock::CountRefusal{CK::MissingCount, "p3"}},
             Case{{{0, "p1", "r1"}, {2, "p3", "r3"}, {1.5, "p2", "r2"}}, std::nullopt},
         }) {
        EXPECT_EQ(stock::validate_count(expected, c.items), c.refusal);
    }
    EXPECT_FALSE(stock::validate_count({}, {}));
    EXPECT_EQ(stock::validate_count({}, {{1, "x", ""}}), (stock::CountRefusal{CK::UnexpectedProduct, "x"}));
    EXPECT_EQ((stock::CountRefusal{CK::MissingCount, "p1"}).text(), R"(MissingCount("p1"))");
    EXPECT_EQ((stock::CountRefusal{CK::ChangedStock, "a\"b\\c"}).text(), R"(ChangedStock("a\"b\\c"))");
}

TEST(GroupBuyingLinesTest, RefusalsAndGroups) {
    const std::set<std::string> products{"p"};
    const std::set<std::string> suppliers{"s1", "s2"};
    auto line = [](const char* id, std::optional<std::string> supplier, double qty = 1,
                   std::optional<double> cost = 2.0, const char* product = "p") {
        return stock::BuyingLine{cost, id, product, std::move(supplier), qty};
    };
    struct Case {
        std::vector<stock::BuyingLine> lines;
        stock::BuyingRefusal refusal;
    };
    for (const Case& c : {
             Case{{}, {BK::NoLines, ""}},
             Case{{line("a", "s1"), line("a", "s2")}, {BK::RepeatedLine, "a"}},
             Case{{line("  ", "s1")}, {BK::RepeatedLine, "  "}},
             Case{{line("a", "s1", 1, 2.0, "gone")}, {BK::InactiveProduct, "a"}},
             Case{{line("a", "s1", 0)}, {BK::BadQuantity, "a"}},
             Case{{line("a", "s1", std::nan(""))}, {BK::BadQuantity, "a"}},
             Case{{line("a", std::nullopt)}, {BK::NoSupplier, "a"}},
             Case{{line("a", " ")}, {BK::NoSupplier, "a"}},
             Case{{line("a", "s9")}, {BK::InactiveSupplier, "a"}},
             Case{{line("a", "s1", 1, std::nullopt)}, {BK::NoUnitCost, "a"}},
             Case{{line("a", "s1", 1, -1.0)}, {BK::BadUnitCost, "a"}},
         }) {
        auto result = stock::group_buying_lines(c.lines, products, suppliers);
        ASSERT_TRUE(std::holds_alternative<stock::BuyingRefusal>(result));
        EXPECT_EQ(std::get<stock::BuyingRefusal>(result), c.refusal);
    }
    auto grouped =
        stock::group_buying_lines({line("a", "s2"), line("b", "s1", 1, 0.0), line("c", "s2")}, products, suppliers);
    ASSERT_TRUE(std::holds_alternative<stock::BuyingGroups>(grouped));
    const auto& groups = std::get<stock::BuyingGroups>(grouped);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.begin()->first, "s1");
    ASSERT_EQ(groups.at("s2").size(), 2u);
    EXPECT_EQ(groups.at("s2")[0].line_id, "a");
    EXPECT_EQ(groups.at("s2")[1].line_id, "c");
}
