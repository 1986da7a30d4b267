#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/purchasing/wholesale_pricing.hpp"

namespace purchasing = orvik_core::purchasing;
using nlohmann::json;

namespace {

TEST(WholesaleUnits, PluralsAndLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"Carton", "Cartons"}, {"Box", "Boxes"},         {"Bunch", "Bunches"}, {"Glass", "Glasses"},
        {"Day", "Days"},       {"Battery", "Batteries"}, {"ctn", "ctn"},       {"pkt", "pkt"},
        {"Kg", "Kg"},          {"PCS", "PCS"},           {"ltr", "ltr"},       {"bag", "bags"},
        {"y", "ies"},          {"BOX", "BOXes"},         {"Tray", "Trays"},    {"", ""},
        {"Dish", "Dishes"}};
    for (const auto& [word, plural] : cases) EXPECT_EQ(purchasing::english_plural(word), plural) << word;
    EXPECT_EQ(purchasing::unit_label("Carton", std::nullopt, 1), "Carton");
    EXPECT_EQ(purchasing::unit_label("Carton", std::nullopt, 2), "Cartons");
    EXPECT_EQ(purchasing::unit_label("Carton", std::string("Ctns"), 3), "Ctns");
    EXPECT_EQ(purchasing::unit_label("Carton", std::string(""), 0), "Cartons");
    EXPECT_EQ(purchasing::unit_label("Carton", std::nullopt, 0.5), "Cartons");
}

purchasing::Catalog pack_catalog() {
    return purchasing::catalog_from_json(
        {{"products",
          {{{"id", "p"}, {"unit", "bottle"}, {"stockUnitId", "ctn"}, {"barcode", "111"}},
           {{"id", "q"}, {"unit", "kg"}, {"unitPlural", "kilos"}, {"stockUnitId", "tenth"}},
           {{"id", "gone"}, {"unit", "pc"}, {"stockUnitId", "del"}},
           {{"id", "one"}, {"unit", "pc"}, {"stockUnitId", "single"}},
           {{"id", "dup"}, {"barcode", " 222 "}}}},
         {"units",
          {{{"id", "ctn"},
            {"productId", "p"},
            {"name", "Carton"},
            {"factor", 12},
            {"barcode", "999  "},
            {"isTillDefault", true},
            {"sortOrder", 5}},
           {{"id", "tenth"}, {"productId", "q"}, {"name", "Sack"}, {"pluralName", "Sackies"}, {"factor", 1.1}},
           {{"id", "del"},
            {"productId", "gone"},
            {"name", "Box"},
            {"factor", 6},
            {"deletedAt", "x"},
            {"barcode", "222"},
            {"isTillDefault", true}},
           {{"id", "single"}, {"productId", "one"}, {"name", "Each"}, {"factor", 1}},
           {{"id", "b"}, {"productId", "p"}, {"isTillDefault", true}, {"sortOrder", 2}},
           {{"id", "c"}, {"productId", "p"}, {"isTillDefault", true}, {"sortOrder", 2}}}}});
}

TEST(WholesaleUnits, SplitStock) {
    const auto c = pack_catalog();
    struct Case {
        const char* product;
        double quantity;
        std::optional<double> packs;
        double loose;
    };
    const Case cases[] = {{"p", 25, 2, 1},
                          {"p", 24, 2, 0},
                          {"p", 11, 0, 11},
                          {"p", -5, std::nullopt, -5},
                          {"q", 3.3, 3, 0},
                          {"gone", 12, std::nullopt, 12},
                          {"one", 12, std::nullopt, 12},
                          {"missing", 1.0000004, std::nullopt, 1}};
    for (const auto& k : cases) {
        const auto s = purchasing::split_stock(c, k.product, k.quantity);
        EXPECT_EQ(s.packs, k.packs) << k.product << " " << k.quantity;
        EXPECT_DOUBLE_EQ(s.loose, k.loose) << k.product << " " << k.quantity;
    }
    EXPECT_EQ(
        purchasing::stock_split_json(purchasing::split_stock(c, "p", 25)),
        R"({"packs":2,"packName":"Carton","packPlural":"Cartons","loose":1,"baseName":"bottle","basePlural":"bottles","baseQuantity":25})");
    EXPECT_EQ(
        purchasing::stock_split_json(purchasing::split_stock(c, "missing", 2)),
        R"({"packs":null,"packName":null,"packPlural":null,"loose":2,"baseName":"","basePlural":"","baseQuantity":2})");
    EXPECT_EQ(purchasing::split_stock(c, "q", 1).base_plural, "kilos");
    EXPECT_EQ(purchasing::split_stock(c, "q", 3.3).pack_plural, "Sackies");
    EXPECT_EQ(purchasing::packs_to_base(2, 12, 3), 27);
    EXPECT_EQ(purchasing::packs_to_base(2, 0, 3), 5);
    EXPECT_EQ(purchasing::packs_to_base(2, 1, 3), 5);
}

TEST(WholesaleUnits, TillUnitAndBarcodes) {
    const auto c = pack_catalog();
    EXPECT_EQ(purchasing::till_unit_id(c, "p"), "b");
    EXPECT_FALSE(purchasing::till_unit_id(c, "gone").has_value());
    EXPECT_EQ(purchasing::scan_match_json(purchasing::match_barcode(c, " 999 ")),
              R"({"productId":"p","productUnitId":"ctn"})");
    EXPECT_EQ(purchasing::scan_match_json(purchasing::match_barcode(c, "222")),
              R"({"productId":"dup","productUnitId":null})");
    EXPECT_EQ(purchasing::scan_match_json(purchasing::match_barcode(c, "111")),
              R"({"productId":"p","productUnitId":null})");
    EXPECT_EQ(purchasing::scan_match_json(purchasing::match_barcode(c, "  ")), "null");
    EXPECT_EQ(purchasing::scan_match_json(purchasing::match_barcode(c, "404")), "null");
}

TEST(WholesaleUnits, MergeCandidates) {
    const auto products = purchasing::named_products_from_text(R"([
        {"id":"a","name":"Sugar 1kg x 10","isActive":true},
        {"id":"b","name":" sugar 1KG ","isActive":true},
        {"id":"c","name":"Soda\u00d724","isActive":true},
        {"id":"d","name":"Soda","isActive":true},
        {"id":"e","name":"Soda x24","isActive":true},
        {"id":"f","name":"Box of 12","isActive":true},
        {"id":"g","name":"Carton*12","isActive":true},
        {"id":"h","name":"Juice x 1.5","isActive":true},
        {"id":"i","name":"Juice x 1","isActive":true},
        {"id":"j","name":"Xtra x","isActive":true},
        {"id":"k","name":"Juice","isActive":true},
        {"id":"l","name":"Tea x 6","isActive":false},
        {"id":"m","name":"Tea","isActive":true},
        {"id":"n","name":"Milk x 6","isActive":true},
        {"id":"o","name":"Milk","isActive":false},
        {"id":"n","name":"Milk","isActive":true}
    ])");
    EXPECT_EQ(
        purchasing::merge_candidates_json(purchasing::merge_candidates(products)),
        R"([{"packProductId":"a","baseProductId":"b","factor":10},{"packProductId":"c","baseProductId":"d","factor":24},{"packProductId":"e","baseProductId":"d","factor":24}])");
}

}  // namespace
