#include "orvik_core/text/slug.hpp"

#include <gtest/gtest.h>

namespace {

using orvik_core::text::make_slug;

TEST(Slug, RunsBetweenKeptCharactersBecomeOneSeparator) {
    const struct {
        const char* label;
        char separator;
        const char* also_kept;
        const char* slug;
    } cases[] = {
        {"  Stock & Costing 2! ", '-', "", "stock-costing-2"},
        {"---", '-', "", ""},
        {"", '_', "", ""},
        {"Caf\xC3\xA9 bar", '-', "", "caf-bar"},
        {"Lipa na M-Pesa!", '_', "", "lipa_na_m_pesa"},
        {"Duka_la--Kona", '-', "-", "duka-la--kona"},
        {"-a b-", '-', "-", "-a-b-"},
        {"\xC4\xB0stanbul", '-', "", "i-stanbul"},  // U+0130 lowers to "i" and U+0307
        {"MAMA'S", '-', "", "mama-s"},
    };
    for (const auto& c : cases) EXPECT_EQ(make_slug(c.label, c.separator, c.also_kept), c.slug) << c.label;
}

}  // namespace
