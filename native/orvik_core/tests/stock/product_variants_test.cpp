#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "orvik_core/stock/product_variants.hpp"

namespace stock = orvik_core::stock;

namespace {

stock::VariantProduct variant(const std::string& id, const std::string& sku, const std::string& parent,
                              stock::OptionValues values = {}, bool active = true) {
    stock::VariantProduct p;
    p.id = id;
    p.sku = sku;
    p.active = active;
    if (!parent.empty()) p.parent_product_id = parent;
    if (!values.empty()) p.option_values = std::move(values);
    return p;
}

}  // namespace

TEST(ProductVariantsTest, VariantsAreOrderedBySkuAndFiltered) {
    auto deleted = variant("v5", "A-0", "shirt");
    deleted.deleted_at = "2024-01-01";
    std::vector<stock::VariantProduct> products{
        variant("shirt", "S", ""),     variant("v1", "B-10", "shirt"),           variant("v2", "B-2", "shirt"),
        variant("v3", "A-1", "shirt"), variant("v4", "A-2", "shirt", {}, false), deleted,
        variant("v6", "A-3", "Shirt")};
    auto variants = stock::variants_of("shirt", products);
    EXPECT_EQ(stock::variant_positions("shirt", products), (std::vector<std::size_t>{3, 1, 2}));
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0].sku, "A-1");
    EXPECT_EQ(variants[1].sku, "B-10");
    EXPECT_EQ(variants[2].sku, "B-2");
    EXPECT_TRUE(stock::has_variants(products[0], products));
    EXPECT_FALSE(stock::has_variants(variant("x", "X", ""), {variant("v", "V", "x", {}, false)}));
}

TEST(ProductVariantsTest, KeysAxesAndLabels) {
    // Array-index keys first in numeric order, then the others in the order given.
    stock::OptionValues values{{"10", "a"}, {"2", "b"}, {"Size", "c"}, {"01", "d"}};
    EXPECT_EQ(stock::js_keys(values), (std::vector<std::string>{"2", "10", "Size", "01"}));
    EXPECT_TRUE(stock::js_keys(std::nullopt).empty());
    EXPECT_EQ(stock::js_keys(stock::OptionValues{{"4294967294", ""}, {"4294967295", ""}}),
              (std::vector<std::string>{"4294967294", "4294967295"}));

    std::vector<stock::VariantProduct> products{variant("v1", "A", "p", {{"Colour", "red"}, {"Size", "L"}}),
                                                variant("v2", "B", "p", {{"Colour", "blue"}, {"Fit", "slim"}})};
    EXPECT_EQ(stock::variant_axes("p", products), (std::vector<std::string>{"Colour", "Size", "Fit"}));
    std::vector<stock::VariantProduct> given_order{variant("v1", "A", "p", {{"Size", "L"}, {"Colour", "red"}}),
                                                   variant("v2", "B", "p", {{"Colour", "blue"}, {"Fit", "slim"}})};
    EXPECT_EQ(stock::variant_axes("p", given_order), (std::vector<std::string>{"Size", "Colour", "Fit"}));
    EXPECT_EQ(stock::variant_label(given_order[0]), "L \u00b7 red");
    EXPECT_EQ(stock::variant_label(variant("v", "SKU-1", "p", {{"Size", "L"}, {"Colour", ""}})), "L");
    EXPECT_EQ(stock::variant_label(variant("v", "SKU-1", "p", {{"A", "red"}, {"B", "L"}})), "red \u00b7 L");
    EXPECT_EQ(stock::variant_label(variant("v", "SKU-1", "p")), "SKU-1");
}

TEST(ProductVariantsTest, Modifiers) {
    std::vector<stock::ModifierGroup> groups{
        {"g1", "Milk", false, false, true, {{"o1", "Oat", 0.5}, {"o2", "Soy", 0.4}}},
        {"g2", "Old", false, false, false, {{"o3", "Gold", 100}}},
        {"g3", "Size", true, false, true, {{"small", "Small", -5}}}};
    auto product = variant("coffee", "C", "");
    EXPECT_TRUE(stock::modifier_groups_for(product, groups).empty());
    product.modifier_group_ids = std::vector<std::string>{"g3", "g2", "g1"};
    auto offered = stock::modifier_groups_for(product, groups);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, "g1");
    EXPECT_EQ(offered[1].id, "g3");

    auto priced = stock::apply_modifiers({{"g1", "o1"}, {"g2", "o3"}, {"g1", "missing"}}, groups, 3);
    EXPECT_EQ(priced.labels, std::vector<std::string>{"Oat"});
    EXPECT_EQ(priced.unit_price, 3.5);
    EXPECT_EQ(stock::apply_modifiers({{"g3", "small"}}, groups, 3).unit_price, 0);
    EXPECT_TRUE(std::isnan(stock::apply_modifiers({}, groups, std::nan("")).unit_price));
}

TEST(ProductVariantsTest, OptionValuesKeepTheirOrder) {
    stock::OptionValues values{{"Size", "L"}, {"Colour", "red"}, {"Size", "M"}};
    ASSERT_EQ(values.size(), 2u) << "a repeated axis keeps its first place";
    EXPECT_EQ(values.entries()[0], (stock::OptionValues::Entry{"Size", "M"}));
    EXPECT_EQ(values.entries()[1].first, "Colour");
    EXPECT_NE(values, (stock::OptionValues{{"Colour", "red"}, {"Size", "M"}})) << "order counts in equality";

    // Filled from a sorted map, as the product repository does: key order.
    const std::map<std::string, std::optional<std::string>> sorted{{"size", "L"}, {"n", std::nullopt}};
    const stock::OptionValues from_sorted = sorted;
    EXPECT_EQ(from_sorted, (stock::OptionValues{{"n", std::nullopt}, {"size", "L"}}));
}
