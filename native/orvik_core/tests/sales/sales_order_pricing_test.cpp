#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/sales/document_list_filters.hpp"
#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_core/sales/order_discount.hpp"
#include "orvik_core/sales/sales_order_pricing.hpp"
#include "orvik_core/sales/sales_order_views.hpp"

namespace sales = orvik_core::sales;
using nlohmann::json;

namespace {

const std::vector<sales::Product> kProducts{{"p1", 1000}, {"p2", "1,200"}};
const std::optional<std::string> kWholesale = std::string("wholesale");

sales::ProductPrice price(const char* id, const char* product, std::optional<std::string> level,
                          std::optional<std::string> from, std::optional<std::string> to, json unit, bool is_default,
                          std::optional<std::string> deleted = std::nullopt) {
    return {id,        product, std::move(level), std::move(from), std::move(to), std::move(deleted), std::move(unit),
            is_default};
}

TEST(SalesOrderPricing, ResolvePrice) {
    const std::vector<sales::ProductPrice> prices{
        price("a", "p1", kWholesale, std::nullopt, std::nullopt, 900, true),
        price("b", "p1", kWholesale, std::string("2024-01-01"), std::string("2024-12-31"), 850, false),
        price("c", "p1", kWholesale, std::string("2024-03-01"), std::string(""), 800, false, std::string("2024-05-01")),
        price("d", "p1", std::nullopt, std::nullopt, std::nullopt, 1, true),
        price("e", "p2", kWholesale, std::string("2024-01-01"), std::nullopt, 700, false),
        price("f", "p2", kWholesale, std::string("2024-03-01"), std::nullopt, 650, false),
        price("g", "p2", kWholesale, std::string("2024-03-01"), std::nullopt, 640, false),
    };
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", kWholesale, "p1", prices, kProducts), 850);
    EXPECT_EQ(sales::resolve_product_unit_price("2025-01-15", kWholesale, "p1", prices, kProducts), 900);
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", std::nullopt, "p1", prices, kProducts), 1000);
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", std::string(""), "p1", prices, kProducts), 1000);
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", std::string("retail"), "p2", prices, kProducts), 1200);
    // The later start wins; on an equal start the first listed.
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", kWholesale, "p2", prices, kProducts), 650);
    EXPECT_EQ(sales::resolve_product_unit_price("2024-06-01", kWholesale, "p9", prices, kProducts), std::nullopt);

    EXPECT_TRUE(sales::is_line_price_overridden("2024-06-01", kWholesale, "p1", prices, kProducts, 900));
    EXPECT_FALSE(sales::is_line_price_overridden("2024-06-01", kWholesale, "p1", prices, kProducts, "850"));
    EXPECT_FALSE(sales::is_line_price_overridden("2024-06-01", kWholesale, "", prices, kProducts, 5));
}

TEST(SalesOrderPricing, OverridePolicyAndSchemeChange) {
    const std::vector<sales::ProductPrice> prices{price("a", "p2", kWholesale, std::nullopt, std::nullopt, 1100, true)};
    const std::vector<sales::PricedLine> lines{
        {"l1", "p2", 1000, json{{"quantity", 2}}, false},
        {"l2", "p2", 1200, json::object(), true},
        {"l3", "", 5, json::object(), true},
        {"l4", "p9", 5, json::object(), false},
    };
    const auto strict = sales::apply_price_override_policy(false, "2024-06-01", lines, std::nullopt, prices, kProducts);
    ASSERT_EQ(strict.size(), 4u);
    EXPECT_EQ(strict[0].unit_price, json(1200.0));
    EXPECT_FALSE(strict[0].price_overridden);
    EXPECT_EQ(strict[0].rest, (json{{"quantity", 2}}));
    EXPECT_EQ(strict[1].unit_price, json(1200));
    EXPECT_FALSE(strict[1].price_overridden);
    EXPECT_FALSE(strict[2].price_overridden);
    const auto loose = sales::apply_price_override_policy(true, "2024-06-01", lines, std::nullopt, prices, kProducts);
    EXPECT_EQ(loose[0].unit_price, json(1000));
    EXPECT_TRUE(loose[0].price_overridden);

    EXPECT_EQ(sales::plan_price_scheme_change("2024-06-01", kWholesale, lines, prices, kProducts),
              (std::vector<sales::PriceSchemeChange>{{"l1", 1000, 1100}}));
}

TEST(SalesOrderPricing, PriceLevelOfOrder) {
    const std::vector<sales::PriceLevel> levels{{"old", true, false}, {"retail", false, true}, {"vip", true, true}};
    EXPECT_EQ(sales::resolve_order_price_level_id(std::nullopt, std::string("retail"), levels), "retail");
    EXPECT_EQ(
        sales::resolve_order_price_level_id(sales::PricingCustomer{std::string("retail")}, std::string("gone"), levels),
        "retail");
    EXPECT_EQ(sales::resolve_order_price_level_id(sales::PricingCustomer{std::string("")}, std::nullopt, levels),
              "vip");
    const std::vector<sales::PriceLevel> no_default{{"a", false, false}, {"b", false, true}};
    EXPECT_EQ(sales::resolve_order_price_level_id(std::nullopt, std::nullopt, no_default), "b");
    const std::vector<sales::PriceLevel> inactive{{"a", true, false}};
    EXPECT_EQ(sales::resolve_order_price_level_id(std::nullopt, std::nullopt, inactive), "a");
    EXPECT_EQ(sales::resolve_order_price_level_id(std::nullopt, std::string("a"), {}), std::nullopt);
}

TEST(OrderDiscount, Amounts) {
    const std::vector<sales::DiscountLine> lines{{2, 500}, {1, 300}};
    EXPECT_EQ(sales::order_discount_amount(lines, "percent", 10), 130);
    EXPECT_EQ(sales::order_discount_amount(lines, "percent", 150), 1300);
    EXPECT_EQ(sales::order_discount_amount(lines, "amount", 2000), 1300);
    EXPECT_EQ(sales::order_discount_amount(lines, "amount", -5), 0);
    EXPECT_EQ(sales::order_discount_amount(lines, "fixed", 10.005), 10.01);
    EXPECT_EQ(sales::order_discount_amount({}, "amount", 10), 0);
    EXPECT_EQ(sales::order_discount_amount(lines, "amount", std::nan("")), 0);
    // A subtotal that overflows gives no discount, not the value or an infinity.
    const sales::DiscountLine huge[] = {{1e200, 1e200}};
    EXPECT_EQ(sales::order_discount_amount(huge, "amount", 10), 0);
    EXPECT_EQ(sales::order_discount_amount(huge, "percent", 10), 0);
}

TEST(OrderDiscount, Allocation) {
    const std::vector<sales::DiscountLine> three{{1, 100}, {1, 100}, {1, 100}};
    std::vector<std::string> texts;
    for (const auto& d : sales::allocate_order_discount(three, "amount", 100)) texts.push_back(d.to_json_text());
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"type":"amount","value":33.33,"lineTotal":66.67})",
                                               R"({"type":"amount","value":33.33,"lineTotal":66.67})",
                                               R"({"type":"amount","value":33.34,"lineTotal":66.66})"}));
    const std::vector<sales::DiscountLine> mixed{{3, 33.33}, {1, -10}};
    texts.clear();
    for (const auto& d : sales::allocate_order_discount(mixed, "percent", 12.5)) texts.push_back(d.to_json_text());
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"type":"percent","value":12.5,"lineTotal":87.49})",
                                               R"({"type":"percent","value":12.5,"lineTotal":0.0})"}));
    texts.clear();
    for (const auto& d : sales::allocate_order_discount(mixed, "percent", 0)) texts.push_back(d.to_json_text());
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"type":null,"value":null,"lineTotal":99.99})",
                                               R"({"type":null,"value":null,"lineTotal":-10.0})"}));
    EXPECT_EQ(sales::DiscountLine::from_json(json{{"quantity", "2"}, {"unitPrice", 7.5}}).unit_price, 7.5);
}

TEST(SalesOrderViews, ListRulesAndStatus) {
    const json unpaid = "unpaid", capital = "Unpaid", number = 5;
    EXPECT_EQ(sales::sales_order_list_view_from_query(&unpaid), "unpaid");
    EXPECT_EQ(sales::sales_order_list_view_from_query(&capital), "all");
    EXPECT_EQ(sales::sales_order_list_view_from_query(&number), "all");
    EXPECT_EQ(sales::sales_order_list_view_from_query(nullptr), "all");
    EXPECT_TRUE(sales::can_invoice_sales_order_row({"open", "SO-1", "", 100, 40}));
    EXPECT_FALSE(sales::can_invoice_sales_order_row({"open", "SO-1", "", 100, 100}));
    EXPECT_FALSE(sales::can_invoice_sales_order_row({"cancelled", "SO-1", "", 100, 0}));
    EXPECT_FALSE(sales::can_invoice_sales_order_row({"open", "POS-1", "", 100, 0}));
    EXPECT_FALSE(sales::can_invoice_sales_order_row({"open", "SO-1", "", 0, -5}));
    EXPECT_EQ(sales::customer_choice_error("", false, false), "choose_customer");
    EXPECT_EQ(sales::customer_choice_error("", true, false), std::nullopt);
    EXPECT_EQ(sales::customer_choice_error("", false, true), std::nullopt);
    EXPECT_EQ(sales::customer_choice_error("c1", false, false), std::nullopt);
    EXPECT_EQ(sales::resolve_sales_order_save_status(std::nullopt, "complete"), "open");
    EXPECT_EQ(sales::resolve_sales_order_save_status(std::string("draft"), "complete"), "draft");
    EXPECT_EQ(sales::resolve_sales_order_save_status(std::string("open"), "cancelled"), "cancelled");
    EXPECT_EQ(orvik_core::sales::sales_order_balance("open", 300, 1000), 700);
    EXPECT_EQ(orvik_core::sales::sales_order_balance("draft", 0, 1000), 0);
}

}  // namespace
