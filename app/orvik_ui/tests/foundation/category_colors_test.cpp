#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QWidget>

using namespace orvik_ui::foundation;

namespace {

TEST(CategoryColor, PaletteLookupAndNameHash) {
    ASSERT_EQ(OrvikCategoryColor::palette().size(), 9u);
    EXPECT_EQ(OrvikCategoryColor::resolve(QString("green"), "Drinks").id, "green");
    EXPECT_EQ(OrvikCategoryColor::resolve(QString("teal"), "   ").id, "slate");
    EXPECT_EQ(OrvikCategoryColor::resolve(std::nullopt, "").id, "slate");
    EXPECT_EQ(OrvikCategoryColor::resolve(std::nullopt, "Soda").id,
              OrvikCategoryColor::resolve(std::nullopt, "soda ").id);
    EXPECT_EQ(OrvikCategoryColor::nameSlot("a"), 6);
    EXPECT_EQ(OrvikCategoryColor::resolve(std::nullopt, "a").id, "sand");
    EXPECT_EQ(OrvikCategoryColor::byId(QString("")), nullptr);
    EXPECT_EQ(OrvikCategoryColor::byId(QString("Green")), nullptr);
    // Long names wrap at 31 bits and never reach yellow or green.
    for (const char* name : {"Vinywaji baridi na moto", "Hardware & tools", "Matunda", "Kitchen specials of the day"}) {
        const int slot = OrvikCategoryColor::nameSlot(name);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, 7);
    }
}

TEST(CategoryColor, TintAndInkFollowTheTheme) {
    QWidget w;
    const OrvikCategoryColor* blue = OrvikCategoryColor::byId(QString("blue"));
    EXPECT_EQ(blue->tint(&w).rgba(), 0xFFD7E6F6u);
    OrvikThemeHost::global().setDark(true);
    EXPECT_EQ(blue->tint(&w).rgba(), 0x3D5096E6u);
    EXPECT_EQ(blue->ink(&w).rgba(), 0xFF9CC7F2u);
    EXPECT_EQ(OrvikCalm::tint(&w), compact(&w).surface);
    EXPECT_EQ(orvikAgingColors(&w)[3].rgba(), 0xFFB8403Cu);
    EXPECT_EQ(orvikMixColors(&w)[3].rgba(), 0xFF3A4A58u);
    OrvikThemeHost::global().setDark(false);
    EXPECT_EQ(OrvikCalm::tint(&w).alpha(), 179);
    EXPECT_EQ(OrvikCalm::tintDeep(&w).rgba(), 0x140F2B47u);
    EXPECT_EQ(orvikAgingColors(&w)[2], compact(&w).bad);
    EXPECT_EQ(orvikMixColors(&w)[0], compact(&w).ink);
}

TEST(CategoryIcon, KeysAreExact) {
    EXPECT_EQ(OrvikCategoryIcon::all().size(), 28u);
    EXPECT_EQ(OrvikCategoryIcon::of(QString("basket")), char32_t(0xE4EA));
    EXPECT_EQ(OrvikCategoryIcon::of(QString("tag")), char32_t(0xE17F));
    EXPECT_FALSE(OrvikCategoryIcon::of(QString("Basket")).has_value());
    EXPECT_FALSE(OrvikCategoryIcon::of(QString("")).has_value());
    EXPECT_FALSE(OrvikCategoryIcon::of(std::nullopt).has_value());
}

TEST(Tabular, AddsEqualWidthFigures) {
    OrvikTextStyle s;
    s.size = 13;
    EXPECT_TRUE(orvikTabular(s).tabular);
    EXPECT_EQ(*orvikTabular(s).size, 13);
}

}  // namespace
