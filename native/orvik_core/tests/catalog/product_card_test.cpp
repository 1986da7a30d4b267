#include <gtest/gtest.h>

#include "orvik_core/catalog/product_card.hpp"

namespace catalog = orvik_core::catalog;

namespace {

TEST(ProductCard, MonogramAndTone) {
    EXPECT_EQ(catalog::product_monogram("abc", ""), "A");
    EXPECT_EQ(catalog::product_monogram("  ", " "), "?");
    EXPECT_EQ(catalog::product_monogram("red  hot chilli", ""), "RH");
    EXPECT_EQ(catalog::product_monogram("", "sku-9"), "S");
    EXPECT_EQ(catalog::product_monogram("\xC3\x9F"
                                        "ahne x",
                                        ""),
              "SSX");
    EXPECT_EQ(catalog::product_monogram("\xF0\x9F\x8D\x95 pizza", ""), "\xEF\xBF\xBDP");
    EXPECT_EQ(catalog::product_tone_index("abc", "", 6), 3u);
    EXPECT_EQ(catalog::product_tone_index("", "  ", 6), 5u);
    EXPECT_EQ(catalog::product_tone_index("Other name", "abc", 6), 3u);
    EXPECT_EQ(catalog::product_tone_index("abc", "", 0), 0u);
    EXPECT_EQ(catalog::product_tone_index("abc", "", -4), 0u);
}

}  // namespace
