#include "orvik_core/purchasing/wholesale_pricing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

namespace purchasing = orvik_core::purchasing;
using nlohmann::json;

namespace {

purchasing::Catalog catalog_of(const json& value) { return purchasing::catalog_from_json(value); }

const json kListProducts = json::array(
    {{{"id", "p1"}, {"unitPrice", 100}, {"unitCost", 60}}, {{"id", "p2"}, {"unitPrice", 10}, {"unitCost", 4}}});

TEST(WholesaleRecords, DefaultsAndStrictness) {
    const purchasing::Catalog empty = purchasing::catalog_from_text("{}");
    EXPECT_TRUE(empty.products.empty() && empty.units.empty() && empty.lists.empty() && empty.prices.empty());
    EXPECT_EQ(purchasing::unit_from_json(json::object()).factor, 0);
    const auto line = purchasing::line_from_json(json::object());
    EXPECT_EQ(line.quantity, 0);
    EXPECT_FALSE(line.product_unit_id.has_value());
    EXPECT_FALSE(line.manual_unit_price.has_value());

    const auto message = [](const char* text) {
        try {
            purchasing::catalog_from_text(text);
        } catch (const purchasing::RecordError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(message("null").find("struct Catalog"), std::string::npos);
    EXPECT_NE(message(R"({"products":[null]})").find("struct Product"), std::string::npos);
    EXPECT_NE(message(R"({"units":[{"sortOrder":1.5}]})").find("sortOrder"), std::string::npos);
    EXPECT_NE(message(R"({"products":[{"unitPrice":"5"}]})").find("unitPrice"), std::string::npos);
    EXPECT_NE(message(R"({"products":[{"unitPrice":null}]})").find("null"), std::string::npos);
    EXPECT_NE(message(R"({"products":[{"id":"a","id":"b"}]})").find("duplicate field `id`"), std::string::npos);
    EXPECT_NE(message(R"({"products":[)").find("line"), std::string::npos);
    EXPECT_EQ(message(R"({"products":[{"unitPlural":null,"stockUnitId":null,"x":[1]}]})"), "accepted");
    EXPECT_THROW(purchasing::lines_from_text(R"([{"quantity":"2"}])"), purchasing::RecordError);

    // Shape errors in text name where the value stands.
    EXPECT_EQ(message("{\"products\": [\n  {\"id\": \"a\"},\n  {\"id\": \"b\", \"unitPrice\": \"5\"}\n]}"),
              "invalid type: string \"5\", expected f64 for `unitPrice` at line 3 column 28");
    EXPECT_EQ(message("{\"units\":[{\"n\\\"ame\":\"x\",\"sortOrder\":1.5}]}"),
              "invalid type: floating point `1.5`, expected i64 for `sortOrder` at line 1 column 37");
    try {
        purchasing::lines_from_text("[{}, 7]");
        ADD_FAILURE() << "accepted";
    } catch (const purchasing::RecordError& e) {
        EXPECT_STREQ(e.what(), "invalid type: integer `7`, expected struct LineInput at line 1 column 6");
    }
}

TEST(WholesaleRecords, ANumberPastADoubleIsARecordError) {
    const std::string huge = R"([{"quantity":1e999}])";
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"catalog", [] { purchasing::catalog_from_text(R"({"products":[{"unitPrice":1e999}]})"); }},
        {"lines", [&] { purchasing::lines_from_text(huge); }},
        {"lists", [&] { purchasing::lists_from_text(huge); }},
        {"units", [&] { purchasing::units_from_text(huge); }},
        {"products", [&] { purchasing::products_from_text(huge); }},
        {"named products", [&] { purchasing::named_products_from_text(huge); }},
    };
    for (const auto& [name, read] : readers) {
        try {
            read();
            ADD_FAILURE() << name << ": read";
        } catch (const purchasing::RecordError& e) {
            EXPECT_STREQ(e.what(), "[json.exception.out_of_range.406] number overflow parsing '1e999'") << name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": escaped as " << e.what();
        }
    }
}

TEST(WholesalePredicates, WindowsListsAndUnits) {
    purchasing::PriceList may{"l", "", "active", "", 0, 0, "2024-05-01", "2024-05-31", std::nullopt};
    struct Case {
        const char* date;
        bool expected;
    };
    for (const auto& c : std::initializer_list<Case>{{"2024-05-01", true},
                                                     {"2024-05-31", true},
                                                     {"2024-04-30", false},
                                                     {"2024-06-01", false},
                                                     {"2024-05-31T23:59:59Z", true},
                                                     {"", false}})
        EXPECT_EQ(purchasing::list_in_force(may, c.date), c.expected) << c.date;
    EXPECT_TRUE(purchasing::within("", std::nullopt, std::string("2024-01-01")));
    EXPECT_TRUE(purchasing::within("2099-01-01", std::nullopt, std::nullopt));
    EXPECT_FALSE(purchasing::within("2024-06-01", std::nullopt, std::string("2024-05-31")));
    may.status = "Active";
    EXPECT_FALSE(purchasing::list_in_force(may, "2024-05-10"));
    may.status = "active ";
    EXPECT_FALSE(purchasing::list_in_force(may, "2024-05-10"));
    may.status = "active";
    may.deleted_at = "";
    EXPECT_TRUE(purchasing::list_in_force(may, "2024-05-10"));

    EXPECT_TRUE(purchasing::same_unit(std::nullopt, std::string("")));
    EXPECT_TRUE(purchasing::same_unit(std::string(""), std::nullopt));
    EXPECT_FALSE(purchasing::same_unit(std::string("U1"), std::string("u1")));
    EXPECT_FALSE(purchasing::same_unit(std::string("u1"), std::nullopt));

    const purchasing::Catalog c = catalog_of({{"units",
                                               {{{"id", "u"}, {"factor", 6}, {"deletedAt", "2024"}},
                                                {{"id", "u"}, {"factor", 12}},
                                                {{"id", "d"}, {"factor", 5}, {"deletedAt", "x"}},
                                                {{"id", "z"}}}}});
    EXPECT_EQ(purchasing::unit_factor(c, std::string("u")), 12);
    EXPECT_EQ(purchasing::unit_factor(c, std::string("d")), 1);
    EXPECT_EQ(purchasing::unit_factor(c, std::string("z")), 1);
    EXPECT_EQ(purchasing::unit_factor(c, std::nullopt), 1);
}

json break_catalog(json lists, json prices) {
    return {{"products", kListProducts},
            {"units", {{{"id", "case"}, {"productId", "p2"}, {"factor", 12}}}},
            {"lists", std::move(lists)},
            {"prices", std::move(prices)}};
}

json typed_list() { return {{"id", "L"}, {"status", "active"}}; }

json entry(const char* product, double price, double min = 0, json unit = nullptr, json from = nullptr,
           json to = nullptr) {
    return {{"priceLevelId", "L"},   {"productId", product},  {"unitPrice", price}, {"minQuantity", min},
            {"productUnitId", unit}, {"effectiveFrom", from}, {"effectiveTo", to}};
}

std::vector<purchasing::LineInput> lines(const json& value) { return purchasing::lines_from_text(value.dump()); }

TEST(WholesalePricing, BreaksLadderAndNextBreak) {
    const auto c = catalog_of(break_catalog(json::array({typed_list()}),
                                            json::array({entry("p1", 100), entry("p1", 90, 10), entry("p1", 80, 50)})));
    const auto nine = purchasing::price_order(c, std::string("L"), "2024-05-01",
                                              lines({{{"id", "a"}, {"productId", "p1"}, {"quantity", 9}}}));
    EXPECT_EQ(
        purchasing::order_pricing_json(nine),
        R"({"lines":[{"id":"a","source":"list","unitPrice":100,"standardUnitPrice":100,"listUnitPrice":100,"breakUnitPrice":null,"breakMinQuantity":null,"autoUnitPrice":100,"listBasis":"typed","orderQuantity":9,"ladder":[{"from":1,"to":9,"unitPrice":100},{"from":10,"to":49,"unitPrice":90},{"from":50,"to":null,"unitPrice":80}],"nextBreakQuantity":10,"nextBreakMore":1,"nextBreakUnitPrice":90,"factor":1,"baseQuantity":9,"lineTotal":900,"unitCost":60,"margin":0.4,"belowList":false,"belowCost":false}],"atStandard":900,"listSavings":0,"breakSavings":0,"breakLines":0,"manualSavings":0,"manualLines":0,"total":900})");

    const auto fifty = purchasing::price_order(c, std::string("L"), "2024-05-01",
                                               lines({{{"id", "a"}, {"productId", "p1"}, {"quantity", 50}}}));
    EXPECT_EQ(fifty.lines[0].auto_unit_price, 80);
    EXPECT_EQ(fifty.lines[0].source, "break");
    EXPECT_FALSE(fifty.lines[0].next_break_quantity.has_value());
    EXPECT_FALSE(fifty.lines[0].next_break_more.has_value());
    EXPECT_DOUBLE_EQ(fifty.break_savings, 1000);

    const auto grouped = purchasing::price_order(
        c, std::string("L"), "2024-05-01",
        lines({{{"id", "a"}, {"productId", "p1"}, {"quantity", 6}},
               {{"id", "b"}, {"productId", "p1"}, {"quantity", 6}, {"productUnitId", ""}},
               {{"id", "c"}, {"productId", "p1"}, {"quantity", 6}, {"productUnitId", "case"}}}));
    EXPECT_EQ(grouped.lines[0].unit_price, 90);
    EXPECT_EQ(grouped.lines[1].unit_price, 90);
    EXPECT_EQ(grouped.lines[0].order_quantity, 12);
    EXPECT_EQ(grouped.lines[2].order_quantity, 6);
    EXPECT_EQ(grouped.lines[2].source, "standard");
    EXPECT_EQ(grouped.break_lines, 2);

    const auto at_one = purchasing::ladder({{1, 95}, {10, 90}}, 100);
    ASSERT_EQ(at_one.size(), 2u);
    EXPECT_EQ(at_one[0].from, 1);
}

TEST(WholesalePricing, NoListOrUnusableListGivesStandard) {
    const json prices = json::array({entry("p1", 90), entry("p1", 80, 10)});
    const json unusable[] = {{{"id", "L"}, {"status", "active"}, {"deletedAt", "2024"}},
                             {{"id", "L"}, {"status", "draft"}},
                             {{"id", "L"}, {"status", "active"}, {"endsOn", "2024-01-01"}}};
    for (const json& list : unusable) {
        const auto c = catalog_of(break_catalog(json::array({list}), prices));
        for (const auto& id : {std::optional<std::string>("L"), std::optional<std::string>()}) {
            const auto r = purchasing::price_order(c, id, "2024-05-01",
                                                   lines({{{"id", "a"}, {"productId", "p1"}, {"quantity", 20}}}));
            EXPECT_EQ(r.lines[0].source, "standard");
            EXPECT_EQ(r.lines[0].list_basis, purchasing::ListBasis::Standard);
            EXPECT_TRUE(r.lines[0].ladder.empty());
            EXPECT_EQ(r.list_savings, 0);
            EXPECT_EQ(r.break_savings, 0);
            EXPECT_FALSE(r.lines[0].next_break_quantity.has_value());
        }
    }
}

TEST(WholesalePricing, PreferenceBetweenEntries) {
    const auto c = catalog_of(break_catalog(
        json::array({typed_list()}),
        json::array({entry("p1", 70, 10), entry("p1", 60, 10, nullptr, "2024-01-01"),
                     entry("p1", 50, 10, nullptr, "2024-03-01"), entry("p1", 40, 10, nullptr, "2024-02-01"),
                     entry("p1", 99), entry("p1", 98), entry("p2", 500, 0, "case"), entry("p2", 9)})));
    const purchasing::PriceList* list = &c.lists[0];
    const auto b = purchasing::breaks(c, list, "p1", std::nullopt, "2024-05-01");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].unit_price, 50);
    EXPECT_EQ(purchasing::list_price(c, list, "p1", std::nullopt, "2024-05-01").first, 99);
    EXPECT_EQ(purchasing::list_price(c, list, "p2", std::string("case"), "2024-05-01").first, 500);
    EXPECT_EQ(purchasing::list_price(c, list, "p2", std::nullopt, "2024-05-01").first, 9);
    EXPECT_EQ(purchasing::standard_price(c, "p2", std::string("case")), 120);
    EXPECT_EQ(purchasing::standard_price(c, "missing", std::nullopt), 0);
}

TEST(WholesalePricing, PercentOffLists) {
    const auto percent = [](double off, double rounding, json prices) {
        json list = {{"id", "L"},
                     {"status", "active"},
                     {"pricingMode", "percent_off"},
                     {"percentOff", off},
                     {"rounding", rounding}};
        json products = {{{"id", "p"}, {"unitPrice", 1000}}};
        return purchasing::list_price(
            catalog_of({{"products", products}, {"lists", json::array({list})}, {"prices", std::move(prices)}}),
            nullptr, "p", std::nullopt, "2024-01-01");
    };
    // list_price with no list is the standard price.
    EXPECT_EQ(percent(12.5, 50, json::array()).second, purchasing::ListBasis::Standard);
    const auto priced = [](double off, double rounding, json prices) {
        json list = {{"id", "L"},
                     {"status", "active"},
                     {"pricingMode", "percent_off"},
                     {"percentOff", off},
                     {"rounding", rounding}};
        const auto c = catalog_of({{"products", {{{"id", "p"}, {"unitPrice", 1000}}}},
                                   {"lists", json::array({list})},
                                   {"prices", std::move(prices)}});
        return purchasing::list_price(c, &c.lists[0], "p", std::nullopt, "2024-01-01");
    };
    EXPECT_EQ(priced(12.5, 50, json::array()), std::make_pair(900.0, purchasing::ListBasis::Percent));
    EXPECT_EQ(priced(150, 0, json::array()).first, 0);
    EXPECT_EQ(priced(-10, 0, json::array()).first, 1000);
    EXPECT_EQ(priced(12.5, 50, {{{"priceLevelId", "L"}, {"productId", "p"}, {"unitPrice", 777}}}),
              std::make_pair(777.0, purchasing::ListBasis::ByHand));
}

TEST(WholesalePricing, ManualPricesMarginsAndTotals) {
    const auto c = catalog_of(break_catalog(json::array({typed_list()}), json::array({entry("p1", 90)})));
    const auto r = purchasing::price_order(
        c, std::string("L"), "2024-05-01",
        lines({{{"id", "near"}, {"productId", "p1"}, {"quantity", 2}, {"manualUnitPrice", 90.0000000001}},
               {{"id", "up"}, {"productId", "p1"}, {"quantity", 1}, {"manualUnitPrice", 95}},
               {{"id", "down"}, {"productId", "p1"}, {"quantity", 1}, {"manualUnitPrice", 85}},
               {{"id", "free"}, {"productId", "p1"}, {"quantity", 1}, {"manualUnitPrice", 0}},
               {{"id", "ret"}, {"productId", "p2"}, {"quantity", -3}, {"productUnitId", "case"}}}));
    EXPECT_EQ(r.lines[0].source, "list");
    EXPECT_EQ(r.lines[0].unit_price, 90.0000000001);
    EXPECT_EQ(r.lines[1].source, "manual");
    EXPECT_FALSE(r.lines[1].below_list);
    EXPECT_TRUE(r.lines[2].below_list);
    EXPECT_FALSE(r.lines[3].margin.has_value());
    EXPECT_TRUE(r.lines[3].below_cost);
    EXPECT_EQ(r.lines[4].standard_unit_price, 120);
    EXPECT_EQ(r.lines[4].unit_cost, 48);
    EXPECT_EQ(r.lines[4].line_total, -360);
    EXPECT_EQ(r.lines[4].base_quantity, -36);
    EXPECT_EQ(r.manual_lines, 3);
    EXPECT_DOUBLE_EQ(r.manual_savings, -5 + 5 + 90);
    EXPECT_DOUBLE_EQ(r.at_standard, 500 - 360);
    EXPECT_DOUBLE_EQ(r.list_savings, 50);
    EXPECT_EQ(r.lines[0].line_total, 180);  // line totals are rounded to six decimals
    EXPECT_DOUBLE_EQ(r.total, 180 + 95 + 85 + 0 - 360);

    const auto none = purchasing::price_order(c, std::string("L"), "2024-05-01", {});
    EXPECT_EQ(
        purchasing::order_pricing_json(none),
        R"({"lines":[],"atStandard":0,"listSavings":0,"breakSavings":0,"breakLines":0,"manualSavings":0,"manualLines":0,"total":0})");
}

TEST(WholesalePricing, OrderPriceListId) {
    const auto lists = purchasing::lists_from_text(
        R"([{"id":"chosen","status":"inactive"},{"id":"cust","status":"active"},{"id":"gone","status":"active","deletedAt":"x"}])");
    EXPECT_EQ(purchasing::order_price_list_id(std::string("chosen"), std::string("cust"), lists), "cust");
    EXPECT_FALSE(purchasing::order_price_list_id(std::string("gone"), std::nullopt, lists).has_value());
    EXPECT_FALSE(purchasing::order_price_list_id(std::nullopt, std::string(""), lists).has_value());
    EXPECT_EQ(purchasing::order_price_list_id(std::string("cust"), std::nullopt, lists), "cust");
}

}  // namespace
