#include "orvik_core/catalog/weight_barcode.hpp"

#include <gtest/gtest.h>

namespace catalog = orvik_core::catalog;

namespace {

TEST(WeightBarcode, DefaultSettings) {
    struct Case {
        const char* code;
        bool found;
        const char* item;
        double value;
    };
    const Case cases[] = {{"2001234015757", true, "01234", 15.75},  {" 2001234015750\n", true, "01234", 15.75},
                          {"2199999999998", true, "99999", 999.99}, {"2200001000000", true, "00001", 0},
                          {"200123401575", false, "", 0},           {"20012340157571", false, "", 0},
                          {"20012340157a7", false, "", 0},          {"2301234015757", false, "", 0},
                          {"20 1234015757", false, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto got = catalog::parse_weight_barcode(c.code, {});
        ASSERT_EQ(got.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_EQ(got->item_code, c.item);
        EXPECT_DOUBLE_EQ(got->value, c.value);
        EXPECT_EQ(got->mode, "price");
    }
}

TEST(WeightBarcode, SettingsVariants) {
    // A prefix whose length does not fit the digit counts is passed over, as
    // is an empty one; the next prefix that fits is used.
    catalog::WeightBarcodeSettings short_first;
    short_first.prefixes = {"2", "20"};
    auto fitted = catalog::parse_weight_barcode("2001234015757", short_first);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->item_code, "01234");

    catalog::WeightBarcodeSettings empty_prefix;
    empty_prefix.prefixes = {"", "20"};
    fitted = catalog::parse_weight_barcode("2001234015757", empty_prefix);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_DOUBLE_EQ(fitted->value, 15.75);

    catalog::WeightBarcodeSettings only_misfits;
    only_misfits.prefixes = {"", "2", "200"};
    EXPECT_FALSE(catalog::parse_weight_barcode("2001234015757", only_misfits).has_value());

    catalog::WeightBarcodeSettings uneven;
    uneven.item_digits = 4;
    EXPECT_FALSE(catalog::parse_weight_barcode("2001234015757", uneven).has_value());

    catalog::WeightBarcodeSettings weight;
    weight.mode = "weight";
    weight.decimals = 3;
    auto got = catalog::parse_weight_barcode("2001234015757", weight);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->mode, "weight");
    EXPECT_DOUBLE_EQ(got->value, 1.575);

    catalog::WeightBarcodeSettings all_item;
    all_item.item_digits = 10;
    all_item.value_digits = 0;
    all_item.decimals = -3;
    got = catalog::parse_weight_barcode("2001234015757", all_item);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->item_code, "0123401575");
    EXPECT_EQ(got->value, 0);
}

}  // namespace
