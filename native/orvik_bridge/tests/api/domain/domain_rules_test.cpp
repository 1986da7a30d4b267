#include "orvik_bridge/api/domain/domain_rules.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
        {"repeated key", [] { domain_allocate_return(R"([{"id":"m1","qty":-1,"id":"m2"}])", "so", "p", 1); },
         "Invalid movements JSON: duplicate field \"id\"."},
        {"repeated key deep inside",
         [] {
             domain_variant_label(R"({"id":"v","sku":"S","is_active":true,"option_values":[{"axis":"a","axis":"b"}]})");
         },
         "Invalid product JSON: duplicate field \"axis\"."},
        {"located movement key of the wrong kind", [] { domain_allocate_return(R"([{"id":5}])", "so", "p", 1); },
         "Invalid movements JSON: movements[0].id must be text."},
        {"located movements not a list", [] { domain_allocate_return(R"({"id":"m"})", "so", "p", 1); },
         "Invalid movements JSON: movements must be a list."},
        {"loose figure that does not parse", [] { domain_calculate_discounted_line_total("1,5", std::nullopt, "0"); },
         "Invalid amount JSON: ", true},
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

// --- variants -----------------------------------------------------------------------------

std::string variant(const std::string& id, const std::string& sku, const std::string& parent,
                    const std::string& options = "[]", bool active = true, const std::string& deleted = "null") {
    return R"({"id":")" + id + R"(","sku":")" + sku + R"(","is_active":)" + (active ? "true" : "false") +
           R"(,"deleted_at":)" + deleted + R"(,"parent_product_id":)" +
           (parent.empty() ? "null" : "\"" + parent + "\"") + R"(,"option_values":)" + options + "}";
}

TEST(DomainRulesTest, VariantsKeepTheGivenOptionOrder) {
    const auto products =
        list({variant("shirt", "S", ""), variant("v1", "B-10", "shirt"),
              variant("v2", "B-2", "shirt", R"([{"axis":"Size","value":"L"},{"axis":"Colour","value":"red"}])"),
              variant("v3", "A-1", "shirt", R"([{"axis":"Colour","value":"blue"},{"axis":"Fit","value":null}])"),
              variant("v4", "A-0", "shirt", "[]", false), variant("v5", "A-2", "shirt", "[]", true, R"("2026-01-01")"),
              variant("v6", "A-3", "Shirt")});
    EXPECT_EQ(domain_variants_of_indices("shirt", products), "[3,1,2]");
    EXPECT_EQ(domain_variant_axes("shirt", products), R"(["Colour","Fit","Size"])");
    EXPECT_EQ(
        domain_variant_axes(
            "shirt",
            list({variant("v2", "A", "shirt", R"([{"axis":"Size","value":"L"},{"axis":"Colour","value":"red"}])"),
                  variant("v3", "B", "shirt", R"([{"axis":"Colour","value":"blue"},{"axis":"Fit","value":"slim"}])")})),
        R"(["Size","Colour","Fit"])");
    EXPECT_TRUE(domain_has_variants(variant("shirt", "S", ""), products));
    EXPECT_FALSE(
        domain_has_variants(variant("x", "X", ""), list({variant("c", "C", "x", "[]", true, R"("2026-01-01")")})));
    EXPECT_EQ(domain_sellable_product_indices(products), "[0]");
    EXPECT_EQ(domain_sellable_product_indices("[]"), "[]");

    EXPECT_EQ(domain_variant_label(variant("v", "SKU-1", "p",
                                           R"([{"axis":"10","value":"ten"},{"axis":"Size","value":"L"},)"
                                           R"({"axis":"2","value":"two"},{"axis":"01","value":"oh-one"}])")),
              "two · ten · L · oh-one");
    EXPECT_EQ(domain_variant_label(
                  variant("v", "SKU-1", "p", R"([{"axis":"Size","value":"L"},{"axis":"Colour","value":""}])")),
              "L");
    EXPECT_EQ(domain_variant_label(variant("v", "SKU-1", "p")), "SKU-1");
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

TEST(DomainRulesTest, ReceiptPlans) {
    const std::string lines = R"([
      {"id":"l1","product_id":"p1","ordered":10,"received":"4"},
      {"id":"l2","product_id":"p2","ordered":3,"received":5}])";
    EXPECT_EQ(domain_plan_purchase_receipt(lines, std::nullopt), R"([{"line_id":"l1","product_id":"p1","qty":6.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, R"([{"line_id":"l1","quantity":9}])"),
              R"([{"line_id":"l1","product_id":"p1","qty":6.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, R"([{"line_id":"l1","quantity":2},{"line_id":"l1","quantity":1}])"),
              R"([{"line_id":"l1","product_id":"p1","qty":1.0}])");
    EXPECT_EQ(domain_plan_purchase_receipt(lines, "[]"), "[]");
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
