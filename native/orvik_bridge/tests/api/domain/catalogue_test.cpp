#include "orvik_bridge/api/domain/catalogue.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using CatalogueIndices = std::vector<std::int64_t>;
using CatalogueOptions = std::vector<DomainVariantOptionValue>;

const domain_walk::WalkGroup kCatalogueWalk{
    "catalogue", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_filter_command_indices", [] { return domain_filter_command_indices({}, "\xFF\xFE").empty(); }},
            {"domain_has_variants",
             [] {
                 return !domain_has_variants({}, {{}, {}});
             }},
            {"domain_menu_command_id", [] { return domain_menu_command_id("", "", std::nullopt) == ":"; }},
            {"domain_palette_slug", [] { return domain_palette_slug(" \xE2\x80\x94 ") == ""; }},
            {"domain_product_monogram", [] { return domain_product_monogram("", " ") == "?"; }},
            {"domain_product_tone_index", [] { return domain_product_tone_index("", "", -7) == 0; }},
            {"domain_safe_accent_color", [] { return domain_safe_accent_color(std::nullopt) == "#111827"; }},
            {"domain_sellable_product_indices", [] { return domain_sellable_product_indices({}).empty(); }},
            {"domain_shortcut_by_id", [] { return !domain_shortcut_by_id("").has_value(); }},
            {"domain_shortcut_display", [] { return domain_shortcut_display("", true) == ""; }},
            {"domain_variant_axes", [] { return domain_variant_axes("", {{}}).empty(); }},
            {"domain_variant_label", [] { return domain_variant_label({}) == ""; }},
            {"domain_variants_of_indices", [] { return domain_variants_of_indices("", {{}}).empty(); }},
        };
    }};

DomainVariantProduct catalogue_variant(const std::string& id, const std::string& sku, std::optional<std::string> parent,
                                       CatalogueOptions options = {}, bool active = true,
                                       std::optional<std::string> deleted = {}) {
    return {id, sku, active, std::move(deleted), std::move(parent), std::move(options)};
}

TEST(CatalogueTest, VariantsAreLiveChildrenOrderedBySku) {
    const std::vector<DomainVariantProduct> products{
        catalogue_variant("shirt", "S", std::nullopt),
        catalogue_variant("v1", "B-10", "shirt"),
        catalogue_variant("v2", "B-2", "shirt", {{"Size", "L"}, {"Colour", "red"}}),
        catalogue_variant("v3", "A-1", "shirt", {{"Colour", "blue"}, {"Fit", std::nullopt}}),
        catalogue_variant("v4", "A-0", "shirt", {}, false),
        catalogue_variant("v5", "A-2", "shirt", {}, true, "2026-01-01"),
        catalogue_variant("v6", "A-3", "Shirt"),
        catalogue_variant("v7", "A-4", "shirt", {}, true, ""),  // an empty deletion time is no deletion
    };
    EXPECT_EQ(domain_variants_of_indices("shirt", products), (CatalogueIndices{3, 7, 1, 2}));
    EXPECT_EQ(domain_variant_axes("shirt", products), (std::vector<std::string>{"Colour", "Fit", "Size"}));
    EXPECT_EQ(
        domain_variant_axes("shirt", {catalogue_variant("v2", "A", "shirt", {{"Size", "L"}, {"Colour", "red"}}),
                                      catalogue_variant("v3", "B", "shirt", {{"Colour", "blue"}, {"Fit", "slim"}})}),
        (std::vector<std::string>{"Size", "Colour", "Fit"}));
    EXPECT_TRUE(domain_has_variants(products[0], products));
    EXPECT_FALSE(domain_has_variants(
        catalogue_variant("x", "X", std::nullopt),
        {catalogue_variant("c", "C", "x", {}, true, "2026-01-01"), catalogue_variant("d", "D", "x", {}, false)}));
    EXPECT_EQ(domain_sellable_product_indices(products), (CatalogueIndices{0}));
    EXPECT_EQ(domain_sellable_product_indices(
                  {catalogue_variant("a", "A", ""), catalogue_variant("b", "B", "a"), catalogue_variant("c", "C", {})}),
              (CatalogueIndices{0, 2}));
    EXPECT_TRUE(domain_sellable_product_indices({}).empty());
}

TEST(CatalogueTest, VariantLabelTakesOptionKeysInPropertyOrder) {
    EXPECT_EQ(domain_variant_label(
                  catalogue_variant("v", "SKU-1", "p", {{"10", "ten"}, {"Size", "L"}, {"2", "two"}, {"01", "oh-one"}})),
              "two \u00b7 ten \u00b7 L \u00b7 oh-one");
    EXPECT_EQ(domain_variant_label(catalogue_variant("v", "SKU-1", "p", {{"Size", "L"}, {"Colour", ""}})), "L");
    EXPECT_EQ(domain_variant_label(catalogue_variant("v", "SKU-1", "p", {{"Size", std::nullopt}})), "SKU-1");
    EXPECT_EQ(domain_variant_label(catalogue_variant("v", "SKU-1", "p")), "SKU-1");
    // A repeated axis keeps its first place and takes the later value.
    EXPECT_EQ(domain_variant_label(catalogue_variant("v", "S", "p", {{"Size", "S"}, {"Colour", "red"}, {"Size", "M"}})),
              "M \u00b7 red");
}

TEST(CatalogueTest, MonogramAndToneOfAProductTile) {
    const struct {
        const char* name;
        const char* sku;
        const char* monogram;
    } monograms[] = {
        {"  ada lovelace byron ", "X", "AL"}, {" ", "widget", "W"}, {"", "", "?"}, {"\u00e9clair box", "", "\u00c9B"},
        {"\U0001F600 cake", "", "\uFFFDC"},
    };
    for (const auto& c : monograms) EXPECT_EQ(domain_product_monogram(c.name, c.sku), c.monogram) << c.name;

    const struct {
        const char* name;
        const char* sku;
        std::int64_t tones, tone;
    } tones[] = {
        {"", "A", 8, 6},
        {"Shirt", "TSHIRT-RED-XL", 8, 4},
        {"Shirt", " TSHIRT-RED-XL ", 7, 2},
        {"Widget 3000", " ", 8, 4},
        {"Widget 3000", "", 7, 6},
        {"", "A", 0, 0},
        {"", "A", -8, 0},
    };
    for (const auto& c : tones)
        EXPECT_EQ(domain_product_tone_index(c.name, c.sku, c.tones), c.tone)
            << c.name << "/" << c.sku << "/" << c.tones;
}

TEST(CatalogueTest, AccentColourMustBeSixHexDigits) {
    const struct {
        std::optional<std::string> colour;
        const char* safe;
    } cases[] = {
        {" #aB12eF ", "#aB12eF"}, {"#12345", "#111827"},  {"red", "#111827"},
        {"#1234567", "#111827"},  {"#12345g", "#111827"}, {std::nullopt, "#111827"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_safe_accent_color(c.colour), c.safe) << c.colour.value_or("(none)");
}

TEST(CatalogueTest, PaletteIdsAndFilter) {
    EXPECT_EQ(domain_palette_slug("  Sales Orders & Quotes!! "), "sales-orders-quotes");
    EXPECT_EQ(domain_palette_slug("Caf\u00e9 2024"), "caf-2024");
    EXPECT_EQ(domain_menu_command_id("inventory", "Stock Counts", std::nullopt), "inventory:stock-counts");
    EXPECT_EQ(domain_menu_command_id("sales", "Orders", std::string("New / Draft")), "sales:orders:new-draft");

    const std::vector<DomainPaletteCommand> commands{
        {"a", "New sales order", "Sales", "new sales order", std::string("Mod+N")},
        {"b", "Sales orders", "Sales", "sales orders list", std::nullopt},
        {"c", "New purchase order", "Purchasing", "new purchase order", std::nullopt},
    };
    EXPECT_EQ(domain_filter_command_indices(commands, "  NEW   order "), (CatalogueIndices{0, 2}));
    EXPECT_EQ(domain_filter_command_indices(commands, "sales new"), (CatalogueIndices{0}));
    EXPECT_EQ(domain_filter_command_indices(commands, " \t "), (CatalogueIndices{0, 1, 2}));
    EXPECT_TRUE(domain_filter_command_indices(commands, "refund").empty());
}

TEST(CatalogueTest, ShortcutsByIdAndForEachSystem) {
    EXPECT_EQ(domain_shortcut_by_id("command-palette"),
              (DomainShortcutDef{"command-palette", "Mod+K", "Command palette", "General", false}));
    EXPECT_EQ(domain_shortcut_by_id("export-data"),
              (DomainShortcutDef{"export-data", "Mod+E", "Export data", "Data", true}));
    EXPECT_EQ(domain_shortcut_by_id("prev-tab")->keys, "Control+Shift+Tab");
    EXPECT_FALSE(domain_shortcut_by_id("Command-Palette"));

    EXPECT_EQ(domain_shortcut_display("Control+Shift+Tab", true), "\u2303\u21e7Tab");
    EXPECT_EQ(domain_shortcut_display("Control+Shift+Tab", false), "Control+Shift+Tab");
    EXPECT_EQ(domain_shortcut_display("Mod+K", true), "\u2318K");
    EXPECT_EQ(domain_shortcut_display("Mod+K", false), "Ctrl+K");
    EXPECT_EQ(domain_shortcut_display("Alt+Mod+P", true), "\u2325\u2318P");
}

}  // namespace
