#include "orvik_bridge/api/domain/wholesale.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using nlohmann::json;

const double kWholesaleNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kWholesaleWalk{
    "wholesale", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_apply_price_override_policy",
             [] { return domain_apply_price_override_policy(true, "", {}, std::nullopt, {}, {}).empty(); }},
            {"domain_is_line_price_overridden",
             [] { return !domain_is_line_price_overridden("", std::nullopt, "", {}, {}, DomainJsValue{}); }},
            {"domain_parse_weight_barcode", [] { return !domain_parse_weight_barcode("20-abc", {}).has_value(); }},
            {"domain_plan_price_scheme_change",
             [] { return domain_plan_price_scheme_change("", {}, std::nullopt, {}, {}).empty(); }},
            {"domain_resolve_order_price_level_id",
             [] { return !domain_resolve_order_price_level_id(std::nullopt, std::nullopt, {}).has_value(); }},
            {"domain_resolve_product_unit_price",
             [] { return !domain_resolve_product_unit_price("", std::nullopt, "", {}, {}).has_value(); }},
            {"domain_weight_barcode_cart_line",
             [] { return domain_weight_barcode_cart_line({}, 0) == DomainWeightBarcodeCartLine{}; }},
            {"domain_wholesale_match_barcode", [] { return domain_wholesale_match_barcode("{", "1").empty(); }},
            {"domain_wholesale_merge_candidates", [] { return domain_wholesale_merge_candidates("{}").empty(); }},
            {"domain_wholesale_order_list_id",
             [] { return domain_wholesale_order_list_id(std::nullopt, std::nullopt, "").has_value(); }},
            {"domain_wholesale_packs_to_base", [] { return domain_wholesale_packs_to_base(3, kWholesaleNaN, 0) == 3; }},
            {"domain_wholesale_price_order",
             [] { return domain_wholesale_price_order("{}", std::nullopt, "", "[1]").empty(); }},
            {"domain_wholesale_split_stock", [] { return domain_wholesale_split_stock("[", "p", 1).empty(); }},
            {"domain_wholesale_till_unit_id",
             [] { return domain_wholesale_till_unit_id(R"({"units":7})", "p").has_value(); }},
            {"domain_wholesale_unit_label",
             [] { return domain_wholesale_unit_label(kWholesaleNaN, "", std::nullopt).empty(); }},
        };
    }};

const DomainWeightBarcodeSettings kAppScale{{"20", "21", "22"}, 5, 5, 2, "price"};

TEST(WholesaleDomainTest, ScaleBarcodesCarryAnItemAndAPrice) {
    const auto label = domain_parse_weight_barcode(" 2012345125057 ", kAppScale);
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, (DomainWeightBarcode{"12345", "price", 125.05}));
    EXPECT_EQ(domain_weight_barcode_cart_line(*label, 999), (DomainWeightBarcodeCartLine{1, 125.05}));

    for (const char* refused : {"201234512505", "20123451250a7", "2312345125057", ""})
        EXPECT_FALSE(domain_parse_weight_barcode(refused, kAppScale).has_value()) << refused;

    DomainWeightBarcodeSettings empty_first = kAppScale;
    empty_first.prefixes = {"", "20"};
    EXPECT_EQ(domain_parse_weight_barcode("2012345125057", empty_first)->item_code, "12345");

    DomainWeightBarcodeSettings uneven = kAppScale;
    uneven.item_digits = 4;
    EXPECT_FALSE(domain_parse_weight_barcode("2012345125057", uneven).has_value());

    DomainWeightBarcodeSettings weight = kAppScale;
    weight.value_kind = "weight";
    weight.decimals = 3;
    const auto kilos = domain_parse_weight_barcode("2012345012505", weight);
    ASSERT_TRUE(kilos.has_value());
    EXPECT_EQ(kilos->value, 1.25);
    EXPECT_EQ(domain_weight_barcode_cart_line(*kilos, 8000), (DomainWeightBarcodeCartLine{1.25, 8000}));
}

TEST(WholesaleDomainTest, UnitLabelsAndPacks) {
    EXPECT_EQ(domain_wholesale_unit_label(1, "box", std::nullopt), "box");
    EXPECT_EQ(domain_wholesale_unit_label(2, "box", std::nullopt), "boxes");
    EXPECT_EQ(domain_wholesale_unit_label(2, "kg", std::nullopt), "kg");
    EXPECT_EQ(domain_wholesale_unit_label(2, "berry", std::nullopt), "berries");
    EXPECT_EQ(domain_wholesale_unit_label(2, "box", std::string("ctns")), "ctns");
    EXPECT_EQ(domain_wholesale_packs_to_base(3, 12, 5), 41);
    EXPECT_EQ(domain_wholesale_packs_to_base(3, 0, 5), 8);
    EXPECT_EQ(domain_wholesale_packs_to_base(0.1, 3, 0.2), 0.5);
    EXPECT_FALSE(std::signbit(domain_wholesale_packs_to_base(-0.0, 1, 0)));
}

const char* kPackCatalog = R"({
  "products": [
    {"id": "soda", "unitPrice": 1000, "unitCost": 600, "unit": "bottle", "stockUnitId": "crate", "barcode": "555"},
    {"id": "loose", "unitPrice": 50, "unit": "kg", "barcode": " 777 "}
  ],
  "units": [
    {"id": "crate", "productId": "soda", "name": "crate", "factor": 12, "barcode": "555", "isTillDefault": true, "sortOrder": 5},
    {"id": "six", "productId": "soda", "name": "six-pack", "pluralName": "six-packs", "factor": 6, "isTillDefault": true, "sortOrder": 2},
    {"id": "gone", "productId": "soda", "name": "tray", "factor": 24, "barcode": "888", "isTillDefault": true, "sortOrder": 1, "deletedAt": "2026-01-01"}
  ],
  "lists": [],
  "prices": []
})";

TEST(WholesaleDomainTest, PackUnitsSplitStockFindTheTillUnitAndMatchBarcodes) {
    EXPECT_EQ(json::parse(domain_wholesale_split_stock(kPackCatalog, "soda", 30)),
              json::parse(R"({"packs":2.0,"packName":"crate","packPlural":"crates","loose":6.0,
                              "baseName":"bottle","basePlural":"bottles","baseQuantity":30.0})"));
    EXPECT_EQ(json::parse(domain_wholesale_split_stock(kPackCatalog, "soda", -5)),
              json::parse(R"({"packs":null,"packName":null,"packPlural":null,"loose":-5.0,
                              "baseName":"bottle","basePlural":"bottles","baseQuantity":-5.0})"));

    EXPECT_EQ(domain_wholesale_till_unit_id(kPackCatalog, "soda"), "six");
    EXPECT_FALSE(domain_wholesale_till_unit_id(kPackCatalog, "loose").has_value());

    // A unit's barcode wins over a product carrying the same code.
    EXPECT_EQ(json::parse(domain_wholesale_match_barcode(kPackCatalog, " 555 ")),
              json::parse(R"({"productId":"soda","productUnitId":"crate"})"));
    EXPECT_EQ(json::parse(domain_wholesale_match_barcode(kPackCatalog, "777")),
              json::parse(R"({"productId":"loose","productUnitId":null})"));
    EXPECT_EQ(domain_wholesale_match_barcode(kPackCatalog, "888"), "null");
    EXPECT_EQ(domain_wholesale_match_barcode(kPackCatalog, "  "), "null");
}

TEST(WholesaleDomainTest, MergeCandidatesAndOrderLists) {
    const auto candidates = json::parse(domain_wholesale_merge_candidates(R"([
        {"id": "p12", "name": "Soda x12", "isActive": true},
        {"id": "p1", "name": " soda ", "isActive": true},
        {"id": "p6", "name": "Soda × 6", "isActive": false}])"));
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]["packProductId"], "p12");
    EXPECT_EQ(candidates[0]["baseProductId"], "p1");
    EXPECT_EQ(candidates[0]["factor"].get<double>(), 12);

    const char* lists = R"([{"id": "A", "status": "Active"}, {"id": "B", "status": "active"},
                            {"id": "C", "status": "active", "deletedAt": "2026-01-01"}])";
    EXPECT_EQ(domain_wholesale_order_list_id(std::string("A"), std::string("B"), lists), "B");
    EXPECT_FALSE(domain_wholesale_order_list_id(std::string("A"), std::string("C"), lists).has_value());
    EXPECT_EQ(domain_wholesale_order_list_id(std::string(""), std::string("B"), lists), "B");
}

TEST(WholesaleDomainTest, OrderPricingRunsTheCoreRuleOnTheCatalogue) {
    const char* catalog = R"({
      "products": [{"id": "rice", "unitPrice": 100, "unitCost": 70, "unit": "kg"}],
      "units": [],
      "lists": [{"id": "W", "status": "active", "pricingMode": "percent_off", "percentOff": 10}],
      "prices": [{"id": "b1", "priceLevelId": "W", "productId": "rice", "unitPrice": 80, "minQuantity": 50}]
    })";
    const auto priced = json::parse(domain_wholesale_price_order(
        catalog, std::string("W"), "2026-05-01",
        R"([{"id": "l1", "productId": "rice", "quantity": 60}, {"id": "l2", "productId": "rice", "quantity": 2, "manualUnitPrice": 65}])"));
    ASSERT_EQ(priced["lines"].size(), 2u);
    EXPECT_EQ(priced["lines"][0]["source"], "break");
    EXPECT_EQ(priced["lines"][0]["listBasis"], "percent");
    EXPECT_EQ(priced["lines"][0]["unitPrice"].get<double>(), 80);
    EXPECT_EQ(priced["lines"][1]["source"], "manual");
    EXPECT_TRUE(priced["lines"][1]["belowCost"].get<bool>());
    EXPECT_EQ(priced["total"].get<double>(), 60 * 80 + 2 * 65);
    // Breaks count the product's whole order quantity (62), so the hand-priced
    // line reached the break too.
    EXPECT_EQ(priced["lines"][1]["orderQuantity"].get<double>(), 62);
    EXPECT_EQ(priced["breakLines"].get<double>(), 2);
    EXPECT_EQ(priced["manualLines"].get<double>(), 1);
}

TEST(WholesaleDomainTest, UnreadableJsonFailsWithTheReadersMessage) {
    EXPECT_THAT(failure_of([] { domain_wholesale_price_order("{", std::nullopt, "", "[]"); }),
                testing::HasSubstr("line 1, column 2"));
    EXPECT_THAT(failure_of([] { domain_wholesale_price_order("{}", std::nullopt, "", R"([{"quantity":"2"}])"); }),
                testing::HasSubstr("quantity"));
    EXPECT_EQ(failure_of([] { domain_wholesale_merge_candidates("7"); }),
              "invalid type: integer `7`, expected a sequence at line 1 column 1");
    EXPECT_THAT(failure_of([] { domain_wholesale_order_list_id(std::nullopt, std::nullopt, R"([{"id":5}])"); }),
                testing::StartsWith("invalid type: integer `5`"));
}

TEST(WholesaleDomainTest, PriceLevelsResolveAndGuardOverrides) {
    const auto n = DomainJsValue::of_number;
    const std::vector<DomainPriceLevel> levels{{"retail", true, false}, {"trade", false, true}, {"vip", true, true}};
    EXPECT_EQ(domain_resolve_order_price_level_id(std::string("trade"), std::string("none"), levels), "trade");
    EXPECT_EQ(domain_resolve_order_price_level_id(std::string("trade"), std::string("retail"), levels), "retail");
    EXPECT_EQ(domain_resolve_order_price_level_id(std::nullopt, std::string(""), levels), "vip");

    const std::vector<DomainPricingProduct> products{{"rice", n(100)}, {"oil", DomainJsValue::of_text("250")}};
    const std::vector<DomainProductPrice> prices{
        {"d", "rice", std::string("trade"), n(90), true, std::nullopt, std::nullopt, std::nullopt},
        {"dated", "rice", std::string("trade"), n(85), false, std::string("2026-05-01"), std::string("2026-05-31"),
         std::nullopt},
        {"gone", "rice", std::string("trade"), n(10), true, std::nullopt, std::nullopt, std::string("x")},
    };
    EXPECT_EQ(domain_resolve_product_unit_price("2026-05-10", std::string("trade"), "rice", prices, products), 85);
    EXPECT_EQ(domain_resolve_product_unit_price("2026-06-10", std::string("trade"), "rice", prices, products), 90);
    EXPECT_EQ(domain_resolve_product_unit_price("2026-06-10", std::nullopt, "oil", prices, products), 250);
    EXPECT_FALSE(domain_resolve_product_unit_price("2026-06-10", std::nullopt, "salt", prices, products).has_value());
    EXPECT_TRUE(domain_is_line_price_overridden("2026-06-10", std::string("trade"), "rice", prices, products, n(95)));
    EXPECT_FALSE(domain_is_line_price_overridden("2026-06-10", std::string("trade"), "rice", prices, products,
                                                 DomainJsValue::of_text("90")));

    const std::vector<DomainPricedLine> lines{{"l1", "rice", n(100), false},
                                              {"l2", "rice", n(70), true},
                                              {"l3", "oil", n(250), false},
                                              {"l4", "", n(5), true}};
    EXPECT_EQ(domain_plan_price_scheme_change("2026-06-10", lines, std::string("trade"), prices, products),
              (std::vector<DomainPriceSchemeChange>{{100, "l1", 90}}));
    EXPECT_EQ(domain_apply_price_override_policy(false, "2026-06-10", lines, std::string("trade"), prices, products),
              (std::vector<DomainPricedLine>{{"l1", "rice", n(90), false},
                                             {"l2", "rice", n(90), false},
                                             {"l3", "oil", n(250), false},
                                             {"l4", "", n(5), false}}));
    EXPECT_EQ(domain_apply_price_override_policy(true, "2026-06-10", lines, std::string("trade"), prices, products),
              (std::vector<DomainPricedLine>{{"l1", "rice", n(100), true},
                                             {"l2", "rice", n(70), true},
                                             {"l3", "oil", n(250), false},
                                             {"l4", "", n(5), false}}));
}

}  // namespace
