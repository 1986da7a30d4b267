#include "orvik_bridge/api/domain/domain_rules.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using testing::HasSubstr;
using testing::StartsWith;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One movement of the on-hand sums; quantity is JSON text carried as text.
std::string movement(const std::string& product, const std::string& location, const std::string& quantity_json,
                     const std::string& sublocation = "null") {
    nlohmann::json m = {{"product_id", product},
                        {"location_id", location},
                        {"quantity_json", quantity_json},
                        {"sublocation_id", nlohmann::json::parse(sublocation)}};
    return m.dump();
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// --- refusals of malformed arguments -------------------------------------------

TEST(DomainRulesTest, MalformedArgumentsAreRefusedWithOneSentence) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string sentence;  // exact, or the start when prefix_only
        bool prefix_only = false;
    };
    const Case cases[] = {
        {"unclosed list", [] { domain_compute_product_on_hand("p1", "["); },
         "Invalid movements JSON: parse error at line 1, column 2: ", true},
        {"not a list", [] { domain_compute_on_hand_by_product("{}"); },
         "Invalid movements JSON: movements must be a list."},
        {"element not an object", [] { domain_compute_on_hand_by_product("[1]"); },
         "Invalid movements JSON: movements[0] must be an object."},
        {"missing field", [] { domain_compute_on_hand_by_product(R"([{"location_id":"a","quantity_json":"1"}])"); },
         "Invalid movements JSON: movements[0] has no \"product_id\"."},
        {"quantity text is not JSON",
         [] {
             domain_compute_product_on_hand("p1", list({movement("p1", "a", "1"), movement("p1", "a", "1 2")}));
         },
         "Invalid movements JSON: movements[1].quantity_json is not JSON: parse error at line 1, column 3: ", true},
        {"text field holds a number",
         [] {
             domain_build_stock_count_rows("{}", "", R"([{"id":"p1","sku":5,"name":"n","on_hand":1,"unit_cost":1,
                 "product_type":"stock","is_active":true}])",
                                           "[]");
         },
         "Invalid products JSON: products[0].sku must be text."},
        {"flag holds a text", [] { domain_default_sublocation_parent(R"([{"id":"a","code":"A","is_active":"yes"}])"); },
         "Invalid locations JSON: locations[0].is_active must be true or false."},
        {"number holds a text",
         [] { domain_recipe_cost(R"({"product_id":"p","mode":"produce","yield":"2","lines":[]})", "{}"); },
         "Invalid recipe JSON: recipe.yield must be a number."},
        {"nested list element",
         [] {
             domain_recipe_per_unit_components(
                 R"({"product_id":"p","mode":"produce","yield":1,"lines":[{"component_id":"a","quantity":"x","waste_percent":0}]})");
         },
         "Invalid recipe JSON: recipe.lines[0].quantity must be a number."},
        {"map value of the wrong kind", [] { domain_build_stock_count_rows(R"({"p1":7})", "", "[]", "[]"); },
         "Invalid counted JSON: counted.p1 must be text."},
        {"repeated key", [] { domain_allocate_return(R"([{"id":"m1","qty":-1,"id":"m2"}])", "so", "p", 1); },
         "Invalid movements JSON: duplicate field \"id\"."},
        {"located movement key of the wrong kind", [] { domain_allocate_return(R"([{"id":5}])", "so", "p", 1); },
         "Invalid movements JSON: movements[0].id must be text."},
        {"located movements not a list", [] { domain_allocate_return(R"({"id":"m"})", "so", "p", 1); },
         "Invalid movements JSON: movements must be a list."},
        {"loose figure that does not parse", [] { domain_calculate_discounted_line_total("1,5", std::nullopt, "0"); },
         "Invalid amount JSON: ", true},
        {"optional text of the wrong kind",
         [] {
             domain_low_stock_products(R"([{"id":"a","sku":"","name":"","is_active":true,"product_type":"stock",
                 "on_hand":1,"reorder_point":2,"deleted_at":false}])");
         },
         "Invalid products JSON: products[0].deleted_at must be text or null."},
        {"empty text", [] { domain_stock_count_adjustments(""); }, "Invalid rows JSON: ", true},
        {"number past a double", [] { domain_compute_on_hand_by_product(R"([{"qty":1e999}])"); },
         "Invalid movements JSON: number overflow parsing '1e999'."},
        {"quantity text past a double",
         [] { domain_compute_product_on_hand("p1", list({movement("p1", "a", "-1e999")})); },
         "Invalid movements JSON: movements[0].quantity_json is not JSON: number overflow parsing '-1e999'."},
    };
    for (const auto& c : cases) {
        const std::string got = failure_of(c.call);
        if (c.prefix_only)
            EXPECT_THAT(got, StartsWith(c.sentence)) << c.name;
        else
            EXPECT_EQ(got, c.sentence) << c.name;
        EXPECT_EQ(got.find("[json.exception"), std::string::npos) << c.name << ": the reader's tag stays out";
    }
}

// --- on-hand sums ---------------------------------------------------------------

TEST(DomainRulesTest, OnHandSumsReadEachQuantityLeniently) {
    struct Case {
        const char* quantity_json;
        double counted;
    };
    const Case cases[] = {{"12", 12},  {"\"5\"", 5}, {"\"12.5\"", 12.5}, {"\"abc\"", 0},
                          {"null", 0}, {"\"\"", 0},  {"-3", -3},         {"true", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(domain_compute_product_on_hand("p1", list({movement("p1", "a", c.quantity_json)})), c.counted)
            << c.quantity_json;

    const auto movements =
        list({movement("p1", "main", "4"), movement("p2", "main", "7"), movement("p1", "back", "2", "\"bin-1\""),
              movement("p1", "main", "1", "\"bin-1\""), movement("P1", "main", "100")});
    EXPECT_EQ(domain_compute_product_on_hand("p1", movements), 7);
    EXPECT_EQ(domain_compute_location_on_hand("p1", "main", movements), 5);
    EXPECT_EQ(domain_compute_sublocation_on_hand("p1", "main", std::nullopt, movements), 4);
    EXPECT_EQ(domain_compute_sublocation_on_hand("p1", "main", "bin-1", movements), 1);
    EXPECT_EQ(domain_compute_product_on_hand("p1", "[]"), 0);
    EXPECT_EQ(domain_compute_on_hand_by_product(movements),
              R"([{"key":"p1","quantity":7.0},{"key":"p2","quantity":7.0},{"key":"P1","quantity":100.0}])");
    EXPECT_EQ(domain_compute_on_hand_by_product_location(movements),
              "[{\"key\":\"p1\\u001fmain\",\"quantity\":5.0},{\"key\":\"p2\\u001fmain\",\"quantity\":7.0},"
              "{\"key\":\"p1\\u001fback\",\"quantity\":2.0},{\"key\":\"P1\\u001fmain\",\"quantity\":100.0}]");
    EXPECT_EQ(domain_compute_on_hand_by_product("[]"), "[]");
    EXPECT_EQ(domain_on_hand_by_product_location_key("p1", "main"), std::string("p1\x1f"
                                                                                "main"));
}

// --- stock counts -------------------------------------------------------------------

const char* kCountProducts = R"([
  {"id":"p1","sku":"S1","name":"Milk","on_hand":10,"unit_cost":2,"product_type":"stock","is_active":true},
  {"id":"p2","sku":"S2","name":"Eggs","on_hand":4,"unit_cost":0.5,"product_type":"stock","is_active":true},
  {"id":"svc","sku":"S3","name":"Delivery","on_hand":0,"unit_cost":0,"product_type":"service","is_active":true},
  {"id":"old","sku":"S4","name":"Old","on_hand":3,"unit_cost":1,"product_type":"stock","is_active":false}])";

TEST(DomainRulesTest, StockCountRowsAndAdjustments) {
    const std::string rows = domain_build_stock_count_rows(R"({"p1":"7"})", "", kCountProducts, "[]");
    EXPECT_EQ(rows, R"([{"counted":7.0,"expected":10.0,"product":"Milk","product_id":"p1","sku":"S1","unit_cost":2.0,)"
                    R"("value_change":-6.0,"variance":-3.0},)"
                    R"({"counted":4.0,"expected":4.0,"product":"Eggs","product_id":"p2","sku":"S2","unit_cost":0.5,)"
                    R"("value_change":0.0,"variance":0.0}])");
    EXPECT_EQ(domain_stock_count_adjustments(rows),
              R"([{"counted":7.0,"expected":10.0,"product":"Milk","product_id":"p1","sku":"S1","unit_cost":2.0,)"
              R"("value_change":-6.0,"variance":-3.0}])");

    // At a location the expected figure is the movement sum there.
    const std::string at_main =
        domain_build_stock_count_rows(R"({"p2":"-3","p1":"1,5"})", "main", kCountProducts,
                                      list({movement("p1", "main", "12"), movement("p1", "back", "5")}));
    const auto parsed = nlohmann::json::parse(at_main);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["expected"], 12.0);
    EXPECT_EQ(parsed[0]["counted"], 15.0) << "the comma is dropped";
    EXPECT_EQ(parsed[1]["expected"], 0.0);
    EXPECT_EQ(parsed[1]["counted"], 0.0) << "a negative count reads 0";
    EXPECT_EQ(domain_stock_count_adjustments("[]"), "[]");

    EXPECT_TRUE(domain_is_countable_product(
        R"({"id":"p1","sku":"","name":"","on_hand":0,"unit_cost":0,"product_type":"stock","is_active":true})"));
    EXPECT_FALSE(domain_is_countable_product(
        R"({"id":"p1","sku":"","name":"","on_hand":0,"unit_cost":0,"product_type":"non_stocked","is_active":true})"));
    EXPECT_FALSE(domain_is_countable_product(
        R"({"id":"p1","sku":"","name":"","on_hand":0,"unit_cost":0,"product_type":"stock","is_active":false})"));
}

TEST(DomainRulesTest, StockCountRowsAlsoRunOnTheWorkerPool) {
    std::promise<orvik_bridge::registry::Answer<std::string>> done;
    domain_build_stock_count_rows_async(R"({"p1":"7"})", "", kCountProducts, "[]",
                                        [&](auto answer) { done.set_value(std::move(answer)); });
    auto answer = done.get_future().get();
    ASSERT_TRUE(answer.ok()) << answer.error;
    EXPECT_EQ(*answer.value, domain_build_stock_count_rows(R"({"p1":"7"})", "", kCountProducts, "[]"));

    std::promise<orvik_bridge::registry::Answer<std::string>> refused;
    domain_build_stock_count_rows_async("{", "", kCountProducts, "[]",
                                        [&](auto answer) { refused.set_value(std::move(answer)); });
    auto failure = refused.get_future().get();
    EXPECT_FALSE(failure.ok());
    EXPECT_THAT(failure.error, StartsWith("Invalid counted JSON: parse error"));
}

// --- transfers, low stock and availability -------------------------------------------

TEST(DomainRulesTest, TransferPlans) {
    EXPECT_EQ(
        domain_plan_stock_transfer(10, "a", "Shop", "p1", -5, "b", "Store", 2.5, "  restock "),
        R"({"movements":[)"
        R"({"location_id":"a","note":"restock · to Store","product_id":"p1","qty":-5.0,"type":"transfer","unit_cost":2.5},)"
        R"({"location_id":"b","note":"restock · from Shop","product_id":"p1","qty":5.0,"type":"transfer","unit_cost":2.5}],)"
        R"("refused":null})");
    struct Refusal {
        double available, quantity;
        const char *from, *to, *product;
        const char* sentence;
    };
    const Refusal refusals[] = {
        {3, 5, "a", "b", "p1", "Only 3 available at Shop."},
        {4.5, 5, "a", "b", "p1", "Only 4.5 available at Shop."},
        {10, kNaN, "a", "b", "p1", "Enter a transfer quantity."},
        {10, 0, "a", "b", "p1", "Enter a transfer quantity."},
        {10, 1, "a", "a", "p1", "Source and destination must be different."},
        {10, 1, "a", "b", "", "Select a product, source, and destination."},
    };
    for (const auto& r : refusals) {
        const auto plan = nlohmann::json::parse(domain_plan_stock_transfer(r.available, r.from, "Shop", r.product,
                                                                           r.quantity, r.to, "Store", 1, std::nullopt));
        EXPECT_EQ(plan["refused"], r.sentence);
        EXPECT_TRUE(plan["movements"].empty()) << r.sentence;
    }
    const auto plain =
        nlohmann::json::parse(domain_plan_stock_transfer(9, "a", "Shop", "p1", 1, "b", "Store", kInf, "  "));
    EXPECT_EQ(plain["movements"][0]["note"], "Transfer to Store");
    EXPECT_EQ(plain["movements"][1]["note"], "Transfer from Shop");
    EXPECT_EQ(plain["movements"][0]["unit_cost"], 0.0) << "a cost that is not finite counts 0";
}

std::string low_product(const std::string& id, const std::string& name, double on_hand, double reorder_point,
                        const std::string& extra = "") {
    return R"({"id":")" + id + R"(","sku":"SKU-)" + id + R"(","name":")" + name +
           R"(","is_active":true,"product_type":"stock","on_hand":)" + std::to_string(on_hand) +
           R"(,"reorder_point":)" + std::to_string(reorder_point) + extra + "}";
}

TEST(DomainRulesTest, LowStockProductsAndAlert) {
    const auto products = list({
        low_product("a", "Milk", 1, 5),
        low_product("b", "Eggs", 0, 5),
        low_product("c", "", 4.99, 5),
        low_product("d", "Salt", 5, 5),
        low_product("e", "Tea", 2, 0),
        low_product("f", "Rice", 1, 5, R"(,"tracks_stock":false)"),
        low_product("g", "Gone", 1, 5, R"(,"deleted_at":"2026-01-01")"),
        low_product("h", "Kept", 1, 5, R"(,"deleted_at":"","tracks_stock":null)"),
    });
    const auto low = nlohmann::json::parse(domain_low_stock_products(products));
    std::vector<std::string> ids;
    for (const auto& p : low) ids.push_back(p["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "h", "c"}));
    EXPECT_EQ(low[0]["tracks_stock"], nullptr);
    EXPECT_EQ(low[0]["deleted_at"], nullptr);

    const auto alert = nlohmann::json::parse(domain_build_low_stock_alert(products));
    EXPECT_EQ(alert["count"], 4);
    EXPECT_EQ(alert["message"], "Eggs, Milk, Kept +1 more");
    EXPECT_EQ(alert["products"], low);

    const auto three = nlohmann::json::parse(domain_build_low_stock_alert(
        list({low_product("a", "Milk", 1, 5), low_product("c", "", 2, 5), low_product("x", "Oil", 3, 5)})));
    EXPECT_EQ(three["message"], "Milk, SKU-c, Oil") << "an empty name shows the sku";
    EXPECT_EQ(domain_build_low_stock_alert(list({low_product("d", "Salt", 5, 5)})), "null");
    EXPECT_EQ(domain_build_low_stock_alert("[]"), "null");

    EXPECT_TRUE(domain_should_notify_low_stock(std::nullopt, "Milk"));
    EXPECT_TRUE(domain_should_notify_low_stock("Milk", "Milk, Eggs"));
    EXPECT_FALSE(domain_should_notify_low_stock("Milk", "Milk"));
}

TEST(DomainRulesTest, StockAvailability) {
    struct Case {
        double on_hand, reserved;
        const char* expected;
    };
    const Case cases[] = {
        {10, 3, R"({"available":7.0,"short":0.0})"},   {-2, 3, R"({"available":0.0,"short":3.0})"},
        {2, 5, R"({"available":0.0,"short":3.0})"},    {4, -1, R"({"available":4.0,"short":0.0})"},
        {5, kNaN, R"({"available":5.0,"short":0.0})"}, {kNaN, 2, R"({"available":0.0,"short":2.0})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_stock_availability(c.on_hand, c.reserved), c.expected) << c.on_hand << " " << c.reserved;
}

TEST(DomainRulesTest, ReservedQuantities) {
    const std::string orders = R"([
      {"id":"so1","status":"open","number":"SO-1","notes":""},
      {"id":"so2","status":"Open","number":"SO-2","notes":""},
      {"id":"so3","status":"open","number":"SO-3","notes":"POS receipt"},
      {"id":"so4","status":"open","number":"SO-4","notes":""}])";
    const std::string lines = R"([
      {"order_id":"so1","product_id":"p1","quantity":"10"},
      {"order_id":"so2","product_id":"p1","quantity":5},
      {"order_id":"so3","product_id":"p1","quantity":5},
      {"order_id":"so4","product_id":"p1","quantity":2},
      {"order_id":"so4","product_id":"p2","quantity":9}])";
    const std::string movements = R"([
      {"location_id":"a","product_id":"p1","quantity":-4,"kind":"sale","reference_id":"so1","note":""},
      {"location_id":"a","product_id":"p1","quantity":"-3","kind":"sale","reference_id":"so1","note":""},
      {"location_id":"a","product_id":"p1","quantity":-2,"kind":"sale","reference_id":"so1","note":"Reversed return of R-1"},
      {"location_id":"a","product_id":"p1","quantity":-2,"kind":"sale","reference_id":"so4","note":""},
      {"location_id":"a","product_id":"p1","quantity":-9,"kind":"sale","reference_id":null,"note":""}])";
    EXPECT_EQ(domain_reserved_quantity_by_product("p1", orders, lines, movements),
              R"([{"order_id":"so1","product_id":"p1","quantity":3.0}])");
    EXPECT_EQ(domain_reserved_quantity_by_product("p1", "[]", lines, movements), "[]");
}

// --- locations ----------------------------------------------------------------------

TEST(DomainRulesTest, LocationCodesRecordsAndPlans) {
    EXPECT_EQ(domain_location_code("  Main store #2 "), "MAIN_STORE_2");
    EXPECT_EQ(domain_location_code("***"), "");
    EXPECT_EQ(domain_location_code_from_name("***"), "LOC");
    EXPECT_EQ(domain_normalize_location("Main", "", "", true), R"({"code":"MAIN","is_active":true,"name":"Location"})");
    EXPECT_EQ(domain_normalize_sublocation("Bin", "", "  ", false),
              R"({"code":"LOC","is_active":false,"name":"Sublocation"})")
        << "a name of spaces is not empty, so the code comes from it";
    EXPECT_EQ(domain_normalize_sublocation("Bin", "", "", false),
              R"({"code":"BIN","is_active":false,"name":"Sublocation"})");

    const std::string locations =
        R"([{"id":"l1","code":"main","is_active":false},{"id":"l2","code":"BACK","is_active":true}])";
    struct Case {
        const char* name;
        std::string plan;
        const char* expected;
    };
    const Case cases[] = {
        {"accepted", domain_plan_location_create("", "  Front shop ", true, locations),
         R"({"code":"FRONT_SHOP","is_active":true,"location_id":null,"name":"Front shop","outcome":"accepted","reason":null})"},
        {"taken in any case", domain_plan_location_create("", "Main", true, locations),
         R"({"code":null,"is_active":null,"location_id":null,"name":null,"outcome":"refused","reason":"MAIN already exists."})"},
        {"no name", domain_plan_location_create("X", " ", true, "[]"),
         R"({"code":null,"is_active":null,"location_id":null,"name":null,"outcome":"refused","reason":"Location name is required."})"},
        {"sublocation",
         domain_plan_sublocation_create("l1", "", "Shelf 1", false,
                                        R"([{"id":"s1","location_id":"l2","code":"SHELF_1"}])"),
         R"({"code":"SHELF_1","is_active":false,"location_id":"l1","name":"Shelf 1","outcome":"sublocation_accepted","reason":null})"},
        {"sublocation taken",
         domain_plan_sublocation_create("l2", "shelf 1", "Shelf", true,
                                        R"([{"id":"s1","location_id":"l2","code":"SHELF_1"}])"),
         R"({"code":null,"is_active":null,"location_id":null,"name":null,"outcome":"refused","reason":"SHELF_1 already exists in this location."})"},
        {"no location first", domain_plan_sublocation_create("", "", "", true, "[]"),
         R"({"code":null,"is_active":null,"location_id":null,"name":null,"outcome":"refused","reason":"Create a location before adding sublocations."})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.plan, c.expected) << c.name;

    EXPECT_EQ(domain_default_sublocation_parent(locations), "l2");
    EXPECT_EQ(domain_default_sublocation_parent(R"([{"id":"l1","code":"A","is_active":false}])"), "l1");
    EXPECT_EQ(domain_default_sublocation_parent("[]"), "");

    const std::string subs = R"([{"id":"s1","location_id":"l1","code":"BIN"}])";
    EXPECT_TRUE(domain_duplicate_sublocation_code(subs, "l1", "bin", std::nullopt));
    EXPECT_FALSE(domain_duplicate_sublocation_code(subs, "l1", "bin", "s1"))
        << "a sublocation does not clash with itself";
    EXPECT_FALSE(domain_duplicate_sublocation_code(subs, "l2", "BIN", std::nullopt));
}

// --- adjustments and reasons ----------------------------------------------------------

TEST(DomainRulesTest, AdjustmentChecks) {
    struct Case {
        std::optional<bool> active;
        std::optional<std::string> type;
        const char* location;
        const char* counted;
        std::optional<std::string> sentence;
    };
    const Case adjustments[] = {
        {true, "stock", "a", " 5 ", std::nullopt},
        {true, "stock", "a", "0", std::nullopt},
        {true, "stock", "a", "-1", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "NaN", "Enter the quantity counted, zero or more."},
        {true, "stock", "", "5", "Select a location before adjusting stock."},
        {false, "stock", "a", "5", "This product does not keep stock."},
        {std::nullopt, std::nullopt, "", "5", "This product does not keep stock."},
        {true, "service", "a", "5", "This product does not keep stock."},
    };
    for (const auto& c : adjustments)
        EXPECT_EQ(domain_validate_stock_adjustment(c.location, c.active, c.type, c.counted), c.sentence) << c.counted;

    EXPECT_EQ(domain_validate_direct_stock_addition("a", true, "stock", "0.001", "0"), std::nullopt);
    EXPECT_EQ(domain_validate_direct_stock_addition("a", true, "stock", "0", "1"),
              "Enter a quantity greater than zero.");
    EXPECT_EQ(domain_validate_direct_stock_addition("a", true, "stock", "2", ""),
              "Enter a valid non-negative unit cost.");
    EXPECT_EQ(domain_validate_direct_stock_addition("", std::nullopt, std::nullopt, "2", "1"),
              "This product cannot receive stock.");
    EXPECT_TRUE(domain_can_add_stock(true, "stock"));
    EXPECT_FALSE(domain_can_add_stock(true, "non_stocked"));
}

TEST(DomainRulesTest, ReasonCodes) {
    EXPECT_EQ(domain_stock_adjustment_manual_reasons(),
              R"(["damaged","expired","lost_or_stolen","found","opening_stock","correction","other"])");
    EXPECT_EQ(domain_stock_adjustment_system_reasons(),
              R"(["count","pack_merge","import","inflow_opening_stock","return_discard"])");
    struct Case {
        const char* reason;
        const char* note;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {" damaged ", "", std::nullopt}, {"Damaged", "", "reasonNotAllowed"}, {"count", "", "reasonNotAllowed"},
        {"", "x", "reasonRequired"},     {"other", "  ", "noteRequired"},     {"other", "broken", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_validate_stock_adjustment_reason(c.reason, c.note), c.refusal) << c.reason;
    EXPECT_EQ(domain_stock_adjustment_reason_label_key(" damaged "), "stockReasonDamaged");
    EXPECT_EQ(domain_stock_adjustment_reason_label_key("inflow_opening_stock"), "stockReasonInflowOpeningStock");
    EXPECT_EQ(domain_stock_adjustment_reason_label_key("theft"), std::nullopt);
    EXPECT_EQ(domain_web_stock_adjustment_reason("count", ""), "correction");
    EXPECT_EQ(domain_web_stock_adjustment_reason("count", "fell"), "other");
    EXPECT_EQ(domain_web_stock_adjustment_reason(" expired ", ""), "expired");

    const auto write_off = [](const char* type, const char* note) {
        return domain_is_discard_write_off(nlohmann::json{
            {"note", note},
            {"product_id", "p1"},
            {"quantity", -2},
            {"related_document_id", "so1"},
            {"type", type},
            {"related_document_line_id",
             nullptr}}.dump());
    };
    EXPECT_TRUE(write_off("adjustment", "Discarded on return of SO-1"));
    EXPECT_FALSE(write_off("adjustment", "discarded on return of SO-1"));
    EXPECT_FALSE(write_off("sales_return", "Discarded on return of SO-1"));
}

// --- recipes and assemblies ---------------------------------------------------------------

std::string recipe(const std::string& mode, double yield, const std::string& lines) {
    return R"({"product_id":"bread","mode":")" + mode + R"(","yield":)" + std::to_string(yield) + R"(,"lines":)" +
           lines + "}";
}

TEST(DomainRulesTest, RecipeFigures) {
    const auto lines = R"([{"component_id":"flour","quantity":3,"waste_percent":10},
                           {"component_id":"salt","quantity":0.1,"waste_percent":-5},
                           {"component_id":"bread","quantity":1,"waste_percent":0}])";
    EXPECT_EQ(domain_recipe_per_unit_components(recipe("produce", 1, lines)), R"({"flour":"3.3","salt":"0.1"})");
    EXPECT_EQ(domain_recipe_cost(recipe("produce", 2, lines), R"({"flour":2,"salt":null})"),
              R"({"batch_cost":6.6,"unit_cost":3.3})");
    EXPECT_EQ(domain_recipe_cost(recipe("produce", 0, lines), "{}"), R"({"batch_cost":0.0,"unit_cost":0.0})");
    EXPECT_EQ(
        domain_recipe_makeable(recipe("produce", 1, R"([{"component_id":"salt","quantity":0.1,"waste_percent":0}])"),
                               R"({"salt":0.3})"),
        R"({"limiting_component_id":"salt","units":3.0})");
    EXPECT_EQ(domain_recipe_makeable(recipe("produce", 1, lines), R"({"salt":5})"),
              R"({"limiting_component_id":"flour","units":0.0})");
    EXPECT_EQ(domain_recipe_makeable(recipe("produce", 1, "[]"), "{}"),
              R"({"limiting_component_id":null,"units":0.0})");

    struct Need {
        const char* line;
        double yield;
        double need;
    };
    const Need needs[] = {
        {R"({"component_id":"a","quantity":2,"waste_percent":10})", 4, 0.55},
        {R"({"component_id":"a","quantity":2,"waste_percent":-10})", 4, 0.5},
        {R"({"component_id":"a","quantity":2,"waste_percent":null})", 4, 0},
        {R"({"component_id":"a","quantity":2,"waste_percent":0})", 0, 0},
        {R"({"component_id":"a","quantity":-2,"waste_percent":0})", 1, 0},
    };
    for (const auto& n : needs) EXPECT_DOUBLE_EQ(domain_recipe_need_per_unit(n.line, n.yield), n.need) << n.line;
}

TEST(DomainRulesTest, RecipeProblems) {
    const std::string products = R"([
      {"id":"bread","name":"Bread","product_type":"stock","is_active":true,"recipe_mode":"produce"},
      {"id":"flour","name":"Flour","product_type":"stock","is_active":true,"recipe_mode":""},
      {"id":"dough","name":"Dough","product_type":"stock","is_active":true,"recipe_mode":"produce"},
      {"id":"soup","name":"Soup","product_type":"stock","is_active":true,"recipe_mode":"at_sale"}])";
    const std::string stored = R"([{"product_id":"dough","mode":"produce","yield":1,
        "lines":[{"component_id":"bread","quantity":1,"waste_percent":0}]}])";
    struct Case {
        std::string recipe;
        const char* expected;
    };
    const Case cases[] = {
        {recipe("", 1, "[]"), "null"},
        {recipe("produce", 1, R"([{"component_id":"flour","quantity":1,"waste_percent":0}])"), "null"},
        {recipe(
             "produce", 1,
             R"([{"component_id":"flour","quantity":1,"waste_percent":0},{"component_id":"flour","quantity":0,"waste_percent":0}])"),
         R"({"code":"listed_twice","product_name":"Flour"})"},
        {recipe("produce", 1, R"([{"component_id":"soup","quantity":1,"waste_percent":0}])"),
         R"({"code":"ingredient_made_to_order","product_name":"Soup"})"},
        {recipe("produce", 1, R"([{"component_id":"dough","quantity":1,"waste_percent":0}])"),
         R"({"code":"cycle","product_name":"Dough"})"},
        {recipe("bake", 1, "[]"), R"({"code":"unknown_mode","product_name":null})"},
        {recipe("produce", 1, "[]"), R"({"code":"no_ingredients","product_name":null})"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_recipe_problem(c.recipe, products, stored), c.expected) << c.recipe;
}

TEST(DomainRulesTest, AssemblyRowsAndBlocker) {
    const std::string rows =
        domain_build_assembly_rows(2, R"({"p2":"3","svc":"1"})", "main", "p1", kCountProducts,
                                   list({movement("p2", "main", "5"), movement("p2", "back", "9")}));
    EXPECT_EQ(rows, R"([{"available":5.0,"product":"Eggs","product_id":"p2","qty_per_build":3.0,"sku":"S2",)"
                    R"("total_consume":6.0,"unit_cost":0.5,"value":3.0}])");
    EXPECT_EQ(domain_assembly_blocker(2, "p1", rows), "Only 5 Eggs available; 6 needed.");
    EXPECT_EQ(domain_assembly_blocker(0, "p1", rows), "Enter how many to build.");
    EXPECT_EQ(domain_assembly_blocker(2, "", rows), "Choose what you are building.");
    EXPECT_EQ(domain_assembly_blocker(2, "p1", "[]"), "Add at least one component.");
    const std::string enough = domain_build_assembly_rows(2, R"({"p2":"3"})", "", "p1", kCountProducts, "[]");
    EXPECT_EQ(nlohmann::json::parse(enough)[0]["available"], 4.0) << "without a location the stored figure serves";
    EXPECT_EQ(domain_assembly_blocker(1, "p1",
                                      domain_build_assembly_rows(1, R"({"p2":"3"})", "", "p1", kCountProducts, "[]")),
              std::nullopt);
}

// --- purchasing -----------------------------------------------------------------------------

TEST(DomainRulesTest, PurchaseLineTotals) {
    struct Case {
        const char* amount;
        std::optional<std::string> type;
        const char* discount;
        double total;
    };
    const Case cases[] = {
        {"10.005", std::nullopt, "null", 10.01},
        {"100", "percent", "150", 0},
        {"100", "Percent", "50", 100},
        {"100", "percent", "\"25\"", 75},
        {"10", "amount", "12", 0},
        {"\"1,000\"", "amount", "1", 999},
        {"-5", std::nullopt, "0", 0},
        {"true", std::nullopt, "0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_calculate_discounted_line_total(c.amount, c.type, c.discount), c.total) << c.amount;
}

TEST(DomainRulesTest, PurchaseOrderTotalsAndLandedCost) {
    const std::string lines = R"([
      {"id":"l1","quantity":3,"unit_cost":10,"discount_type":null,"discount_value":null},
      {"id":"l2","quantity":"7","unit_cost":10,"discount_type":null,"discount_value":null}])";
    EXPECT_EQ(
        domain_calculate_purchase_order_totals(lines, "10", "\"2.5\""),
        R"({"freight":10.0,"lines":[{"id":"l1","line_total":30.0,"quantity":3.0,"unit_cost":10.0},)"
        R"({"id":"l2","line_total":70.0,"quantity":7.0,"unit_cost":10.0}],"subtotal":100.0,"tax":2.5,"total":112.5})");
    const std::string l1 = R"({"id":"l1","quantity":3,"unit_cost":10,"discount_type":null,"discount_value":null})";
    EXPECT_EQ(domain_purchase_line_landed_unit_cost(lines, l1, "10", "null"), 11);
    EXPECT_EQ(domain_purchase_line_landed_unit_cost(lines, l1, "0", "null"), 10);
    const std::string free_lines = R"([
      {"id":"a","quantity":1,"unit_cost":0,"discount_type":null,"discount_value":null},
      {"id":"b","quantity":3,"unit_cost":0,"discount_type":null,"discount_value":null}])";
    EXPECT_EQ(domain_purchase_line_landed_unit_cost(
                  free_lines, R"({"id":"b","quantity":3,"unit_cost":0,"discount_type":null,"discount_value":null})",
                  "8", "0"),
              2)
        << "with all totals 0 the freight follows the quantities";

    EXPECT_EQ(domain_purchase_order_payment_balance(R"({"status":"sent","total":100,"paid":40})"), 60);
    EXPECT_EQ(domain_purchase_order_payment_balance(R"({"status":"cancelled","total":100,"paid":40})"), 0);
    EXPECT_EQ(domain_purchase_order_payment_balance(R"({"status":"sent","total":100,"paid":140})"), 0);
    EXPECT_EQ(domain_purchase_order_payment_balance(R"({"status":"sent","total":null,"paid":0})"), 0);
    EXPECT_EQ(domain_returnable_purchase_quantity(5, 3), 3);
    EXPECT_EQ(domain_returnable_purchase_quantity(3, 5), 3);
    EXPECT_EQ(domain_returnable_purchase_quantity(kInf, 5), 0);
    EXPECT_EQ(domain_returnable_purchase_quantity(kNaN, 5), 0);
    EXPECT_EQ(domain_returnable_purchase_quantity(-2, 5), 0);
}

TEST(DomainRulesTest, ReceiptPlansAndStatus) {
    const std::string lines = R"([
      {"id":"l1","product_id":"p1","ordered":10,"received":"4"},
      {"id":"l2","product_id":"p2","ordered":3,"received":5}])";
    EXPECT_EQ(domain_plan_purchase_receipt(lines, std::nullopt), R"([{"line_id":"l1","product_id":"p1","qty":6.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, R"([{"line_id":"l1","quantity":9}])"),
              R"([{"line_id":"l1","product_id":"p1","qty":6.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, R"([{"line_id":"l1","quantity":2},{"line_id":"l1","quantity":1}])"),
              R"([{"line_id":"l1","product_id":"p1","qty":1.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, "[]"), "[]");

    struct Case {
        const char* lines;
        const char* movements;
        const char* status;
    };
    const Case cases[] = {
        {R"([{"product_id":"p","ordered":5,"received":5}])", R"([{"reference_id":"po1","kind":"purchase_unstock"}])",
         "returned"},
        {R"([{"product_id":"p","ordered":5,"received":5}])", R"([{"reference_id":"po2","kind":"purchase_unstock"}])",
         "received"},
        {R"([{"product_id":"p","ordered":0,"received":1}])", "[]", "partial"},
        {R"([{"product_id":"p","ordered":5,"received":0}])", R"([{"reference_id":null,"kind":"purchase_unstock"}])",
         "unreceived"},
        {"[]", "[]", "unreceived"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_purchase_order_fulfillment_status("po1", c.lines, c.movements), c.status) << c.lines;
}

// --- return locations ----------------------------------------------------------------------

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

TEST(DomainRulesTest, ReturnsGoBackWhereTheyWereSold) {
    const auto sold =
        list({located("m1", "sale", -5, "B", "2026-01-01"), located("m2", "sale", -3, "A", "2026-01-02")});
    EXPECT_EQ(
        domain_allocate_return(sold, "so", "p", 4),
        R"([{"locationId":"A","location":"A shop","quantity":3.0},{"locationId":"B","location":"B shop","quantity":1.0}])");
    EXPECT_EQ(
        domain_allocate_return(sold, "so", "p", 10),
        R"([{"locationId":"A","location":"A shop","quantity":5.0},{"locationId":"B","location":"B shop","quantity":5.0}])");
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

}  // namespace
