#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/catalogue.hpp"
#include "orvik_bridge/api/domain/wholesale.hpp"
#include "orvik_domain/catalogue/product_variants.hpp"
#include "orvik_domain/catalogue/weight_barcode.hpp"

namespace orvik_domain::catalogue {
namespace {

namespace core = orvik_bridge::api::domain;

TEST(WeightBarcodeTest, ParsesAndCartLinesAreTheCoreAnswers) {
    const core::DomainWeightBarcodeSettings till{{"20", "21", "22"}, 5, 5, 2, "price"};
    const std::vector<std::string> codes = {
        "2112345012507",  "  2012345012507 ", "2312345012507", "211234501250", "21123450125a7", "2200001999999", "",
        "21123450125077", "2000000000000"};
    for (const auto& code : codes) {
        SCOPED_TRACE(code);
        const auto parsed = parseWeightBarcode(code);
        const auto coreParsed = core::domain_parse_weight_barcode(code, till);
        ASSERT_EQ(parsed.has_value(), coreParsed.has_value());
        if (!parsed) continue;
        EXPECT_EQ(*parsed, (WeightBarcode{coreParsed->item_code, coreParsed->value_kind, coreParsed->value}));
        for (const double price : {800.0, 0.0}) {
            const auto line = weightBarcodeCartLine(*parsed, price);
            const auto coreLine = core::domain_weight_barcode_cart_line(*coreParsed, price);
            EXPECT_EQ(line, (WeightBarcodeCartLine{coreLine.quantity, coreLine.unit_price}));
        }
    }
    EXPECT_EQ(parseWeightBarcode("2112345012507"), (WeightBarcode{"12345", "price", 12.5}));
    EXPECT_EQ(parseWeightBarcode("  2012345012507 ")->itemCode, "12345");
    for (const std::string bad : {"2312345012507", "211234501250", "21123450125a7"})
        EXPECT_EQ(parseWeightBarcode(bad), std::nullopt);
    EXPECT_EQ(weightBarcodeCartLine({"12345", "price", 12.5}, 800), (WeightBarcodeCartLine{1, 12.5}));
    const WeightBarcode weighed{"12345", "weight", 0.75};
    EXPECT_EQ(weightBarcodeCartLine(weighed, 800), (WeightBarcodeCartLine{0.75, 800}));
    EXPECT_EQ(
        weightBarcodeCartLine(weighed, 800),
        (WeightBarcodeCartLine{core::domain_weight_barcode_cart_line({"12345", "weight", 0.75}, 800).quantity, 800}));
    EXPECT_EQ(WeightBarcode({"12345", "price", 12.5}).toJson().dump(),
              R"({"itemCode":"12345","mode":"price","value":12.5})");
    EXPECT_EQ(WeightBarcodeCartLine({1, 12.5}).toJson().dump(), R"({"quantity":1.0,"unitPrice":12.5})");
}

VariantProduct variant(std::string id, std::string sku, std::optional<std::string> parent,
                       std::vector<std::pair<std::string, std::optional<std::string>>> options = {}, bool active = true,
                       std::optional<std::string> deletedAt = std::nullopt) {
    return {std::move(id),     std::move(sku),     active,      std::move(deletedAt),
            std::move(parent), std::move(options), std::nullopt};
}

TEST(ProductVariantsTest, VariantsAndAxesAreTheCoreAnswers) {
    const std::vector<VariantProduct> products = {
        variant("shirt", "SHIRT", std::nullopt),
        variant("s-l", "SHIRT-L", "shirt", {{"size", "L"}, {"colour", "red"}}),
        variant("s-a", "shirt-a", "shirt", {{"colour", "blue"}, {"material", "silk"}}),
        variant("s-off", "SHIRT-B", "shirt", {{"fit", "slim"}}, false),
        variant("s-del", "SHIRT-C", "shirt", {{"sleeve", "long"}}, true, "2026-01-01T00:00:00.000Z"),
        variant("cap-1", "CAP-1", "cap", {{"size", "10"}}),
        variant("s-num", "SHIRT-Z", "shirt", {{"size", "M"}, {"10", "x"}, {"2", std::nullopt}}),
        variant("cap", "CAP", std::nullopt),
    };
    std::vector<core::DomainVariantProduct> coreProducts;
    for (const auto& p : products) {
        core::DomainVariantProduct c{p.id, p.sku, p.active, p.deletedAt, p.parentProductId, {}};
        for (const auto& [axis, value] : p.optionValues) c.option_values.push_back({axis, value});
        coreProducts.push_back(c);
    }
    for (const std::string parent : {"shirt", "cap", "none"}) {
        SCOPED_TRACE(parent);
        std::vector<std::string> ids, coreIds;
        for (const auto& v : variantsOf(parent, products)) ids.push_back(v.id);
        for (const auto i : core::domain_variants_of_indices(parent, coreProducts))
            coreIds.push_back(products[static_cast<std::size_t>(i)].id);
        EXPECT_EQ(ids, coreIds);
        EXPECT_EQ(variantAxes(parent, products), core::domain_variant_axes(parent, coreProducts));
    }
    for (std::size_t i = 0; i < products.size(); ++i)
        EXPECT_EQ(hasVariants(products[i], products), core::domain_has_variants(coreProducts[i], coreProducts))
            << products[i].id;

    const auto shirts = variantsOf("shirt", products);
    ASSERT_EQ(shirts.size(), 3U);
    EXPECT_EQ(shirts[0], products[2]) << "SKU order whatever the input order; inactive and deleted left out";
    EXPECT_EQ(shirts[1].id, "s-l");
    EXPECT_TRUE(hasVariants(products[0], products));
    EXPECT_FALSE(hasVariants(products[1], products));
    EXPECT_EQ(variantAxes("shirt", {products[6]}), (std::vector<std::string>{"2", "10", "size"}));
    EXPECT_EQ(variantAxes("shirt", {products[1], products[2]}),
              (std::vector<std::string>{"colour", "material", "size"}))
        << "shirt-a sorts before SHIRT-L";
}

TEST(ModifiersTest, GroupsPricingAndCompletenessAreWorkedOutHere) {
    ModifierGroup milk;
    milk.id = "milk";
    milk.required = true;
    milk.name = "Milk";
    milk.isActive = true;
    milk.options = {{"oat", "Oat milk", 200}, {"none", "No milk", -1500}};
    ModifierGroup extras = milk;
    extras.id = "extras";
    extras.required = false;
    extras.options = {{"shot", "Extra shot", 300}};
    ModifierGroup retired = milk;
    retired.id = "retired";
    retired.isActive = false;
    retired.required = false;
    retired.options = {{"gold", "Gold leaf", 9000}};
    const std::vector<ModifierGroup> groups = {extras, retired, milk};

    VariantProduct coffee = variant("coffee", "COF", std::nullopt);
    EXPECT_TRUE(modifierGroupsFor(groups, coffee).empty()) << "no ids";
    coffee.modifierGroupIds = std::vector<std::string>{};
    EXPECT_TRUE(modifierGroupsFor(groups, coffee).empty()) << "empty ids";
    coffee.modifierGroupIds = std::vector<std::string>{"milk", "retired", "extras", "unknown"};
    EXPECT_EQ(modifierGroupsFor(groups, coffee), (std::vector<ModifierGroup>{extras, milk}))
        << "in the groups' order, active only";

    struct Case {
        const char* name;
        std::vector<ModifierSelection> selections;
        double base;
        ModifierPricing expected;
    };
    const std::vector<Case> cases = {
        {"no selection", {}, 1000, {{}, 1000}},
        {"negative total held at zero", {{"milk", "none"}, {"extras", "shot"}}, 1000, {{"No milk", "Extra shot"}, 0}},
        {"deltas from 1000", {{"milk", "none"}, {"milk", "oat"}}, 1000, {{"No milk", "Oat milk"}, 0}},
        {"inactive group skipped", {{"retired", "gold"}, {"milk", "oat"}}, 1000, {{"Oat milk"}, 1200}},
        {"unknown option skipped", {{"milk", "soy"}, {"extras", "shot"}}, 1000, {{"Extra shot"}, 1300}},
        {"unknown group skipped", {{"sugar", "oat"}}, 1000, {{}, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(applyModifiers(groups, c.selections, c.base), c.expected);
    }
    EXPECT_EQ(applyModifiers(groups, {{"milk", "none"}, {"extras", "shot"}}, 2000).unitPrice, 800);
    EXPECT_EQ(ModifierPricing({{"Oat milk"}, 1200}).toJson().dump(), R"({"labels":["Oat milk"],"unitPrice":1200.0})");

    EXPECT_FALSE(modifierSelectionComplete(groups, {}));
    EXPECT_FALSE(modifierSelectionComplete(groups, {{"extras", "shot"}}));
    EXPECT_TRUE(modifierSelectionComplete(groups, {{"milk", "anything"}}));
    EXPECT_TRUE(modifierSelectionComplete(std::vector<ModifierGroup>{}, {}));
    retired.required = true;
    EXPECT_FALSE(modifierSelectionComplete(std::vector<ModifierGroup>{milk, retired}, {{"milk", "oat"}}))
        << "the check reads the required flag alone; the till passes only the product's active groups";
    const std::vector<ModifierGroupRequirement> requirements = {{"a", true}, {"b", false}};
    EXPECT_FALSE(modifierSelectionComplete(requirements, {{"b", "x"}}));
    EXPECT_TRUE(modifierSelectionComplete(requirements, {{"a", "x"}}));
}

}  // namespace
}  // namespace orvik_domain::catalogue
