#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/wholesale.hpp"
#include "orvik_domain/wholesale/order_pricing.hpp"
#include "orvik_domain/wholesale/wholesale_catalog.hpp"
#include "support/catalog_rows.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
namespace rows = orvik_domain::test_rows;
using namespace orvik_domain::wholesale;
using nlohmann::ordered_json;

std::vector<PriceLevelEntity> pricingLists() {
    return {rows::listRow({.id = "l-trade"}),
            rows::listRow({.id = "l-off", .pricingMode = "percent_off", .percentOff = 10, .rounding = 50}),
            rows::listRow({.id = "l-draft", .status = "draft"}),
            rows::listRow({.id = "l-deleted", .deletedAt = "2026-01-05T00:00:00.000Z"}),
            rows::listRow({.id = "l-future", .startsOn = "2027-01-01"})};
}

WholesaleCatalog pricingCatalog() {
    return WholesaleCatalog::fromEntities(
        {rows::productRow({.id = "p-soda", .name = "Soda", .unitPrice = 1000, .unitCost = 600, .barcode = "111"}),
         rows::productRow({.id = "p-rice", .name = "Rice", .unitPrice = 3000, .unitCost = 2500}),
         rows::productRow({.id = "p-oil", .name = "Oil", .unitPrice = 5000, .unitCost = 4000})},
        {rows::unitRow({.id = "u-crate",
                        .productId = "p-soda",
                        .name = "crate",
                        .factor = 24,
                        .barcode = "111",
                        .unitPrice = 22000,
                        .sortOrder = 2}),
         rows::unitRow(
             {.id = "u-six", .productId = "p-soda", .name = "six-pack", .factor = 6, .barcode = "222", .sortOrder = 1}),
         rows::unitRow({.id = "u-gone",
                        .productId = "p-soda",
                        .name = "pallet",
                        .factor = 480,
                        .barcode = "333",
                        .deletedAt = "2026-02-01T00:00:00.000Z"}),
         rows::unitRow({.id = "u-sack", .productId = "p-rice", .name = "sack", .factor = 0, .deletedAt = ""}),
         rows::unitRow({.id = "u-can", .productId = "p-oil", .name = "jerrycan", .factor = -4})},
        pricingLists(),
        {rows::priceRow({.id = "pr-1", .listId = "l-trade", .productId = "p-soda", .unitPrice = 900}),
         rows::priceRow(
             {.id = "pr-2", .listId = "l-trade", .productId = "p-soda", .unitPrice = 850, .minQuantity = 10}),
         rows::priceRow(
             {.id = "pr-3", .listId = "l-trade", .productId = "p-soda", .unitPrice = 800, .minQuantity = 50}),
         rows::priceRow({.id = "pr-4", .listId = "l-trade", .productId = "p-rice", .unitPrice = 2900})});
}

std::vector<std::string> catalogIdsIn(const ordered_json& list) {
    std::vector<std::string> out;
    for (const ordered_json& o : list) out.push_back(o.at("id").get<std::string>());
    return out;
}

TEST(WholesaleCatalog, KeepsLiveUnitsAndWritesTheirShape) {
    const WholesaleCatalog catalog = pricingCatalog();
    const ordered_json& map = catalog.catalogMap();
    EXPECT_EQ(catalogIdsIn(map.at("units")), (std::vector<std::string>{"u-sack", "u-can", "u-six", "u-crate"}));
    EXPECT_EQ(map.at("products")[1].at("barcode"), "");
    EXPECT_EQ(map.at("units")[0].at("barcode"), "");
    EXPECT_EQ(map.at("units")[3].at("barcode"), "111");
    EXPECT_EQ(catalogIdsIn(map.at("lists")).size(), 5u);
    std::vector<std::string> keys;
    for (const auto& item : map.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"products", "units", "lists", "prices"}));
    EXPECT_EQ(ordered_json::parse(catalog.json()), map);

    std::vector<std::string> sodaUnits;
    for (const auto& u : catalog.unitsOf("p-soda")) sodaUnits.push_back(u.id());
    EXPECT_EQ(sodaUnits, (std::vector<std::string>{"u-six", "u-crate"}));
    EXPECT_TRUE(catalog.unitsOf("p-unknown").empty());
    EXPECT_EQ(catalog.unit("u-gone"), nullptr);
    ASSERT_NE(catalog.unit("u-sack"), nullptr);
    ASSERT_NE(catalog.product("p-rice"), nullptr);
    EXPECT_EQ(catalog.product("p-rice")->name(), "Rice");
    EXPECT_EQ(catalog.product("p-none"), nullptr);

    struct FactorCase {
        std::optional<std::string> unitId;
        double factor;
    };
    for (const FactorCase& c : std::vector<FactorCase>{
             {"u-crate", 24}, {"u-sack", 1}, {"u-can", 1}, {"u-gone", 1}, {"u-none", 1}, {"", 1}, {std::nullopt, 1}}) {
        SCOPED_TRACE(c.unitId.value_or("(none)"));
        EXPECT_EQ(catalog.factorOf(c.unitId), c.factor);
    }
}

TEST(WholesaleCatalog, RequestTextCarriesOnlyWhatIsPriced) {
    const WholesaleCatalog catalog = pricingCatalog();
    const ordered_json partial = ordered_json::parse(catalog.jsonFor({"p-rice", "p-rice", "p-oil"}, {"u-six"}));
    EXPECT_EQ(catalogIdsIn(partial.at("products")), (std::vector<std::string>{"p-rice", "p-oil"}));
    EXPECT_EQ(catalogIdsIn(partial.at("units")), (std::vector<std::string>{"u-sack", "u-can", "u-six"}));
    EXPECT_EQ(catalogIdsIn(partial.at("prices")), (std::vector<std::string>{"pr-4"}));
    EXPECT_EQ(partial.at("lists").size(), 5u);

    std::vector<std::string> many;
    for (int i = 0; i < 199; ++i) many.push_back("x-" + std::to_string(i));
    many.push_back("p-soda");
    many.push_back("p-soda");
    EXPECT_EQ(ordered_json::parse(catalog.jsonFor(many)).at("products").size(), 1u);
    many.push_back("x-last");
    EXPECT_EQ(catalog.jsonFor(many), catalog.json());
}

TEST(WholesalePricing, OrdersPriceAsTheCore) {
    const WholesaleCatalog catalog = pricingCatalog();
    struct Case {
        const char* name;
        std::optional<std::string> list;
        std::vector<WholesaleLine> lines;
        std::vector<std::string> sources;
    };
    const std::vector<Case> cases = {
        {"no list", std::nullopt, {{"a", "p-soda", std::nullopt, 3, std::nullopt}}, {"standard"}},
        {"list price", "l-trade", {{"a", "p-soda", std::nullopt, 3, std::nullopt}}, {"list"}},
        {"break reached by the order quantity",
         "l-trade",
         {{"a", "p-soda", std::nullopt, 6, std::nullopt}, {"b", "p-soda", std::nullopt, 6, std::nullopt}},
         {"break", "break"}},
        {"manual below the list", "l-trade", {{"a", "p-soda", std::nullopt, 2, 700.0}}, {"manual"}},
        {"pack unit", "l-trade", {{"a", "p-soda", "u-crate", 1, std::nullopt}}, {"standard"}},
        {"percent off", "l-off", {{"a", "p-rice", std::nullopt, 1, std::nullopt}}, {"list"}},
        {"list out of its dates", "l-future", {{"a", "p-soda", std::nullopt, 1, std::nullopt}}, {"standard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderPricing pricing = priceOrder(catalog, "2026-03-01", c.lines, c.list);
        std::vector<std::string> productIds;
        std::vector<std::string> unitIds;
        ordered_json lines = ordered_json::array();
        for (const auto& l : c.lines) {
            productIds.push_back(l.productId);
            if (l.productUnitId) unitIds.push_back(*l.productUnitId);
            lines.push_back(l.toJson());
        }
        const ordered_json direct = ordered_json::parse(core::domain_wholesale_price_order(
            catalog.jsonFor(productIds, unitIds), c.list, "2026-03-01", lines.dump()));
        EXPECT_EQ(pricing.toJson(), direct);
        ASSERT_EQ(pricing.lines().size(), c.sources.size());
        for (std::size_t i = 0; i < c.sources.size(); ++i)
            EXPECT_EQ(pricing.lines()[i].toJson().at("source"), c.sources[i]);
        EXPECT_EQ(pricing.total(), direct.at("total").get<double>());
    }
}

TEST(WholesalePricing, GettersReadTheAnswer) {
    const OrderPricing pricing = priceOrder(
        pricingCatalog(), "2026-03-01",
        {{"a", "p-soda", std::nullopt, 12, std::nullopt}, {"a", "p-rice", std::nullopt, 1, 100.0}}, "l-trade");
    const WholesalePricedLine* soda = pricing.line("a");
    ASSERT_NE(soda, nullptr);
    EXPECT_EQ(soda, &pricing.lines()[0]);
    EXPECT_EQ(soda->unitPrice(), 850);
    EXPECT_EQ(soda->listUnitPrice(), 900);
    EXPECT_EQ(soda->standardUnitPrice(), 1000);
    EXPECT_EQ(soda->unitCost(), 600);
    EXPECT_EQ(soda->breakMinQuantity(), 10);
    EXPECT_EQ(soda->nextBreakMore(), 38);
    EXPECT_EQ(soda->nextBreakUnitPrice(), 800);
    EXPECT_EQ(soda->listBasis(), "typed");
    EXPECT_EQ(soda->ladder(), (std::vector<LadderStep>{{1, 9, 900}, {10, 49, 850}, {50, std::nullopt, 800}}));
    EXPECT_EQ(pricing.line("missing"), nullptr);
    EXPECT_EQ(pricing.breakLines(), 1);
    EXPECT_EQ(pricing.manualLines(), 1);
    EXPECT_EQ(pricing.breakSavings(), 600);
    EXPECT_EQ(pricing.manualSavings(), 2800);
    EXPECT_EQ(pricing.atStandard(), 15000);
    EXPECT_EQ(pricing.total(), 10300);

    const OrderPricing bare(ordered_json::parse(R"({"lines":[{"id":"x","unitPrice":5}]})"));
    EXPECT_EQ(bare.total(), 0);
    EXPECT_EQ(bare.manualLines(), 0);
    EXPECT_EQ(bare.lines()[0].margin(), std::nullopt);
    EXPECT_TRUE(bare.lines()[0].ladder().empty());
    EXPECT_THROW((void)bare.lines()[0].listBasis(), std::invalid_argument);
    EXPECT_THROW(OrderPricing(ordered_json::parse(R"({"total":5})")), std::invalid_argument);
    const OrderPricing noIds(ordered_json::parse(R"({"lines":[{"unitPrice":5}]})"));
    EXPECT_THROW((void)noIds.line("x"), std::invalid_argument);
    const WholesalePricedLine badStep(ordered_json::parse(R"({"ladder":[{"to":null,"unitPrice":1}]})"));
    EXPECT_THROW((void)badStep.ladder(), std::invalid_argument);
}

TEST(WholesalePricing, AnUnreadableLineFailsWithTheCoreSentence) {
    const WholesaleCatalog catalog = pricingCatalog();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const WholesaleLine line{"a", "p-soda", std::nullopt, nan, std::nullopt};
    std::string direct;
    try {
        core::domain_wholesale_price_order(catalog.jsonFor({"p-soda"}), std::nullopt, "2026-03-01",
                                           ordered_json::array({line.toJson()}).dump());
    } catch (const core::DomainError& error) {
        direct = error.what();
    }
    ASSERT_FALSE(direct.empty()) << "the core priced a line without a quantity";
    try {
        (void)priceOrder(catalog, "2026-03-01", {line}, std::nullopt);
        FAIL() << "a line without a quantity was priced";
    } catch (const core::DomainError& error) {
        EXPECT_EQ(std::string(error.what()), direct);
    }
}

TEST(WholesaleCatalog, BarcodesAndOrderListsAnswerAsTheCore) {
    const WholesaleCatalog catalog = pricingCatalog();
    struct BarcodeCase {
        const char* code;
        std::optional<BarcodeMatch> expected;
    };
    const std::vector<BarcodeCase> barcodes = {
        {"111", BarcodeMatch{"p-soda", "u-crate"}},
        {"  222 ", BarcodeMatch{"p-soda", "u-six"}},
        {"333", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const BarcodeCase& c : barcodes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(matchBarcode(catalog, c.code), c.expected);
        const ordered_json direct = ordered_json::parse(core::domain_wholesale_match_barcode(catalog.json(), c.code));
        ASSERT_EQ(direct.is_object(), c.expected.has_value());
        if (direct.is_object()) {
            EXPECT_EQ(matchBarcode(catalog, c.code),
                      (BarcodeMatch{direct["productId"], direct["productUnitId"].is_null()
                                                             ? std::nullopt
                                                             : std::optional<std::string>(direct["productUnitId"])}));
        }
    }
    const WholesaleCatalog products =
        WholesaleCatalog::fromEntities({rows::productRow({.id = "p-a", .name = "A", .barcode = " AbC "})}, {});
    EXPECT_EQ(matchBarcode(products, "AbC"), (BarcodeMatch{"p-a", std::nullopt}));
    EXPECT_EQ(matchBarcode(products, "abc"), std::nullopt);

    struct ListCase {
        std::optional<std::string> customerList;
        std::optional<std::string> orderList;
        std::optional<std::string> expected;
    };
    const std::vector<ListCase> lists = {
        {"l-trade", "l-off", "l-off"},       {"l-trade", "l-draft", "l-trade"},
        {"l-trade", "l-deleted", "l-trade"}, {"l-draft", "l-deleted", std::nullopt},
        {std::nullopt, "", std::nullopt},    {"l-future", std::nullopt, "l-future"},
        {"", "l-unknown", std::nullopt},
    };
    ordered_json listRows = ordered_json::array();
    for (const auto& l : pricingLists())
        listRows.push_back({{"id", l.id()},
                            {"status", l.status()},
                            {"deletedAt", l.deletedAt() ? ordered_json(*l.deletedAt()) : nullptr}});
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.orderList.value_or("(none)"));
        EXPECT_EQ(orderPriceListId(c.customerList, pricingLists(), c.orderList), c.expected);
        EXPECT_EQ(orderPriceListId(c.customerList, pricingLists(), c.orderList),
                  core::domain_wholesale_order_list_id(c.orderList, c.customerList, listRows.dump()));
    }
}

}  // namespace
