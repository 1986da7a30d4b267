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
        {"repeated key deep inside",
         [] {
             domain_variant_label(R"({"id":"v","sku":"S","is_active":true,"option_values":[{"axis":"a","axis":"b"}]})");
         },
         "Invalid product JSON: duplicate field \"axis\"."},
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

}  // namespace
