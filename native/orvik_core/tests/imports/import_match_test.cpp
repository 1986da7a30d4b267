#include "orvik_core/imports/import_match.hpp"

#include <gtest/gtest.h>

namespace orvik_core::imports {
namespace {

using Ids = MatchIds;

MatchSubject match_sku(const char* sku) { return MatchSubject{sku, std::nullopt, std::nullopt, std::nullopt}; }
MatchSubject match_party(std::optional<std::string> name, std::optional<std::string> email) {
    return MatchSubject{std::nullopt, std::move(name), std::move(email), std::nullopt};
}
MatchCandidate product(const char* id, std::optional<std::string> sku) { return {id, std::move(sku), {}, {}, {}}; }
MatchCandidate party(const char* id, std::optional<std::string> name, std::optional<std::string> email) {
    return {id, {}, std::move(name), std::move(email), {}};
}

TEST(ImportMatchTest, KeysAreTrimmedAndLowerCasedOnly) {
    const struct {
        std::optional<std::string> text;
        const char* key;
    } cases[] = {
        {std::nullopt, ""},         {"", ""},         {" \u00a0\ufeff ", ""},
        {" AB-1 ", "ab-1"},         {"A  B", "a  b"}, {"\u00c9COLE", "\u00e9cole"},
        {"Ma.Ntilie", "ma.ntilie"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_match_key(c.text), c.key) << c.key;
}

TEST(ImportMatchTest, ProductsMatchBySkuFirstCandidateWins) {
    const std::vector<MatchCandidate> candidates = {product("p1", "ab-1"),       product("p2", "AB-1"),
                                                    product("p3", "Widget 2"),   product("p4", ""),
                                                    product("p5", std::nullopt), product("p6", "  ")};
    const std::vector<MatchSubject> subjects = {match_sku("Ab-1"),      match_sku("  ab-1 "), match_sku("widget 2"),
                                                match_sku("widget  2"), match_sku(""),        match_sku("  "),
                                                match_sku("zz")};
    const Ids expected = {"p1", "p1", "p3", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(existing_product_match_ids(subjects, candidates), expected);
    MatchSubject no_sku;
    EXPECT_EQ(existing_product_match_ids({no_sku}, candidates), Ids{std::nullopt});
}

TEST(ImportMatchTest, PartiesMatchByEmailThenName) {
    const std::vector<MatchCandidate> candidates = {party("A", "Alpha Traders", "sales@alpha.tz"),
                                                    party("B", "Beta Ltd", "info@beta.tz"), party("C", "", "  "),
                                                    party("D", "Alpha Traders", "d@d.tz")};
    const struct {
        const char* label;
        MatchSubject subject;
        std::optional<std::string> id;
    } cases[] = {
        {"email of A with name of B gives A", match_party("Beta Ltd", "SALES@alpha.tz "), "A"},
        {"unknown email falls back to name", match_party(" beta ltd", "nobody@x.tz"), "B"},
        {"blank email and unknown name", match_party("Gamma", " "), std::nullopt},
        {"name with a double space", match_party("Beta  Ltd", std::nullopt), std::nullopt},
        {"repeated name keeps the first", match_party("ALPHA TRADERS", std::nullopt), "A"},
        {"blank everything never matches blank candidates", match_party("", ""), std::nullopt},
        {"email only", match_party(std::nullopt, "d@d.tz"), "D"},
    };
    std::vector<MatchSubject> subjects;
    Ids expected;
    for (const auto& c : cases) {
        subjects.push_back(c.subject);
        expected.push_back(c.id);
    }
    EXPECT_EQ(existing_customer_match_ids(subjects, candidates), expected);
    EXPECT_EQ(existing_supplier_match_ids(subjects, candidates), expected);
}

TEST(ImportMatchTest, IndexSkipsBlankKeysAndKeepsFirst) {
    const std::vector<MatchCandidate> candidates = {product("p1", " X "), product("p2", "x"), product("p3", ""),
                                                    product("p4", std::nullopt), product("p5", "Y")};
    const MatchIndex index = index_by_match_key(
        candidates, [](const MatchCandidate& c) -> const auto& { return c.sku; });
    EXPECT_EQ(index, (MatchIndex{{"x", "p1"}, {"y", "p5"}}));
}

TEST(ImportMatchTest, KindChoosesTheRuleAndTheCandidates) {
    MatchDataset dataset;
    dataset.products = {product("prod", "K1")};
    dataset.customers = {party("cust", "K1", "k1@x")};
    dataset.suppliers = {party("supp", "K1", "k1@x")};
    dataset.sales_orders = {{"so", {}, {}, {}, "K1"}};
    dataset.purchase_orders = {{"po", {}, {}, {}, "k1"}};
    const MatchSubject subject{"k1", "k1", "nobody", "K1 "};
    const struct {
        const char* kind;
        std::optional<std::string> id;
    } cases[] = {
        {"products", "prod"},      {"customers", "cust"},           {"suppliers", "supp"},      {"sales_orders", "so"},
        {"purchase_orders", "po"}, {"opening_stock", std::nullopt}, {"Products", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(existing_import_match_ids(c.kind, {subject, subject}, dataset), (Ids{c.id, c.id})) << c.kind;
    }
    EXPECT_TRUE(existing_import_match_ids("products", {}, dataset).empty());
}

}  // namespace
}  // namespace orvik_core::imports
