#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/wholesale.hpp"
#include "orvik_domain/packs/pack_units.hpp"
#include "support/catalog_rows.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
namespace rows = orvik_domain::test_rows;
using namespace orvik_domain::packs;
using nlohmann::ordered_json;

WholesaleCatalog packCatalog() {
    return WholesaleCatalog::fromEntities(
        {rows::productRow({.id = "p-soda", .name = "Soda", .unit = "bottle", .stockUnitId = "u-case"}),
         rows::productRow({.id = "p-loose", .name = "Nails", .unit = "kg"}),
         rows::productRow({.id = "p-one", .name = "Eggs", .unit = "egg", .stockUnitId = "u-single"}),
         rows::productRow(
             {.id = "p-gone", .name = "Juice", .unit = "box", .unitPlural = "boxes!", .stockUnitId = "u-deleted"})},
        {rows::unitRow({.id = "u-case", .productId = "p-soda", .name = "case", .factor = 12, .sortOrder = 3}),
         rows::unitRow(
             {.id = "u-six", .productId = "p-soda", .name = "six", .factor = 6, .isTillDefault = true, .sortOrder = 2}),
         rows::unitRow({.id = "u-six-b",
                        .productId = "p-soda",
                        .name = "half",
                        .factor = 6,
                        .isTillDefault = true,
                        .sortOrder = 2}),
         rows::unitRow({.id = "u-single", .productId = "p-one", .name = "egg", .factor = 1}),
         rows::unitRow({.id = "u-deleted",
                        .productId = "p-gone",
                        .name = "crate",
                        .factor = 10,
                        .deletedAt = "2026-01-02T00:00:00.000Z"})});
}

TEST(PackUnits, TillUnitAnswersAsTheCore) {
    const WholesaleCatalog catalog = packCatalog();
    struct Case {
        const char* product;
        std::optional<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"p-soda", "u-six"}, {"p-one", std::nullopt}, {"p-loose", std::nullopt}, {"p-gone", std::nullopt}}) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(tillUnitId(catalog, c.product), c.expected);
        if (!catalog.unitsOf(c.product).empty()) {
            EXPECT_EQ(tillUnitId(catalog, c.product),
                      core::domain_wholesale_till_unit_id(catalog.jsonFor({c.product}), c.product));
        }
    }
}

TEST(PackUnits, UnitLabelsAnswerAsTheCore) {
    struct Case {
        double quantity;
        const char* name;
        std::optional<std::string> plural;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1, "box", std::nullopt, "box"}, {2, "box", std::nullopt, "boxes"},     {2, "box", "cases", "cases"},
        {0, "pc", std::nullopt, "pc"},   {3, "city", std::nullopt, "cities"},   {3, "tray", std::nullopt, "trays"},
        {3, "ctn", std::nullopt, "ctn"}, {3, "Bunch", std::nullopt, "Bunches"}, {2, "box", "", "boxes"},
        {2, "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(unitLabel(c.quantity, c.name, c.plural), c.expected);
        EXPECT_EQ(unitLabel(c.quantity, c.name, c.plural),
                  core::domain_wholesale_unit_label(c.quantity, c.name, c.plural));
    }
}

TEST(PackUnits, StockSplitsAnswerAsTheCore) {
    const WholesaleCatalog catalog = packCatalog();
    struct Case {
        const char* product;
        double quantity;
        std::optional<double> packs;
        double loose;
    };
    const std::vector<Case> cases = {
        {"p-soda", 30, 2, 6},
        {"p-soda", 24, 2, 0},
        {"p-soda", 23.9999999, 2, 0},
        {"p-soda", 11.5, 0, 11.5},
        {"p-soda", -5, std::nullopt, -5},
        {"p-one", 7, std::nullopt, 7},
        {"p-gone", 25, std::nullopt, 25},
        {"p-loose", 3, std::nullopt, 3},
        {"p-unknown", 4, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.quantity);
        const StockSplit split = splitStock(catalog, c.product, c.quantity);
        EXPECT_EQ(split.packs(), c.packs);
        EXPECT_NEAR(split.loose(), c.loose, 1e-12);
        EXPECT_EQ(split.toJson(), ordered_json::parse(core::domain_wholesale_split_stock(catalog.jsonFor({c.product}),
                                                                                         c.product, c.quantity)));
    }
    const StockSplit soda = splitStock(catalog, "p-soda", 30);
    EXPECT_EQ(soda.packName(), "case");
    EXPECT_EQ(soda.packPlural(), "cases");
    EXPECT_EQ(soda.baseName(), "bottle");
    EXPECT_EQ(soda.basePlural(), "bottles");
    const StockSplit unknown = splitStock(catalog, "p-unknown", 4);
    EXPECT_EQ(unknown.baseName(), "");
    EXPECT_EQ(unknown.packName(), std::nullopt);
    EXPECT_EQ(splitStock(catalog, "p-gone", 2).basePlural(), "boxes!");
}

TEST(PackUnits, PacksBackToBaseAnswerAsTheCore) {
    struct Case {
        double packs;
        double loose;
        double factor;
        double expected;
    };
    for (const Case& c : std::vector<Case>{
             {2, 3, 12, 27}, {2, 3, 0, 5}, {1, 0.1234567, 1, 1.123457}, {0, 0, 5, 0}, {2, 0, std::nan(""), 2}}) {
        SCOPED_TRACE(testing::Message() << c.packs << " x " << c.factor << " + " << c.loose);
        EXPECT_DOUBLE_EQ(packsToBase(c.packs, c.loose, c.factor), c.expected);
        EXPECT_EQ(packsToBase(c.packs, c.loose, c.factor),
                  core::domain_wholesale_packs_to_base(c.packs, c.factor, c.loose));
    }
}

TEST(PackUnits, MergeCandidatesAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::vector<ProductEntity> products;
        std::vector<MergeCandidate> expected;
    };
    const std::vector<Case> cases = {
        {"times sign",
         {rows::productRow({.id = "a", .name = "Soda × 24"}), rows::productRow({.id = "b", .name = "soda"})},
         {{"b", 24, "a"}}},
        {"x needs a space",
         {rows::productRow({.id = "a", .name = "Soda x24"}), rows::productRow({.id = "b", .name = "Soda"}),
          rows::productRow({.id = "c", .name = "Wax"})},
         {{"b", 24, "a"}}},
        {"factor must be whole and above one",
         {rows::productRow({.id = "a", .name = "Soda x 1"}), rows::productRow({.id = "b", .name = "Soda x 2.5"}),
          rows::productRow({.id = "c", .name = "Soda"})},
         {}},
        {"inactive or deleted base never chosen",
         {rows::productRow({.id = "a", .name = "Soda x 6"}),
          rows::productRow({.id = "b", .name = "Soda", .isActive = false}),
          rows::productRow({.id = "c", .name = "Soda", .deletedAt = "2026-01-01T00:00:00.000Z"})},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = mergeCandidates(c.products);
        EXPECT_EQ(got, c.expected);
        ordered_json list = ordered_json::array();
        for (const auto& p : c.products)
            list.push_back({{"id", p.id()}, {"name", p.name()}, {"isActive", p.isActive() && !p.deletedAt()}});
        std::vector<MergeCandidate> direct;
        for (const auto& m : ordered_json::parse(core::domain_wholesale_merge_candidates(list.dump())))
            direct.push_back({m["baseProductId"], m["factor"], m["packProductId"]});
        EXPECT_EQ(got, direct);
    }
}

}  // namespace
