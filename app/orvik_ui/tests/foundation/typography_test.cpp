#include "orvik_ui/foundation/typography.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace orvik_ui::foundation;
using nlohmann::json;

namespace {

TEST(FontFace, BuiltInFacesAndLookup) {
    ASSERT_EQ(OrvikFontFace::all().size(), 5u);
    EXPECT_EQ(OrvikFontFace::byId("outfit"), &OrvikFontFace::outfit());
    EXPECT_EQ(OrvikFontFace::byId("outfit-tabular"), &OrvikFontFace::outfitTabular());
    EXPECT_EQ(OrvikFontFace::byId("Outfit"), nullptr);
    EXPECT_EQ(OrvikFontFace::byId(""), nullptr);
}

TEST(FontFace, StyleOfMonoAndSystem) {
    const OrvikTextStyle mono = OrvikFontFace::mono().style(12);
    ASSERT_TRUE(mono.family.has_value());
    EXPECT_EQ(*mono.family, "Menlo");
    EXPECT_EQ(mono.fallback.size(), 3);
    EXPECT_TRUE(mono.tabular);
    EXPECT_FALSE(mono.height.has_value());
    EXPECT_FALSE(mono.weight.has_value());
    const OrvikTextStyle sys = OrvikFontFace::system().style(12, 1.5);
    EXPECT_FALSE(sys.family.has_value());
    EXPECT_TRUE(sys.fallback.isEmpty());
    EXPECT_DOUBLE_EQ(*sys.height, 1.5);
}

TEST(FontWeight, NamesLabelsAndWeights) {
    struct Case {
        OrvikFontWeight w;
        const char *name, *label;
        int weight;
    };
    const Case cases[] = {{OrvikFontWeight::light, "light", "Light", 300},
                          {OrvikFontWeight::regular, "regular", "Regular", 400},
                          {OrvikFontWeight::medium, "medium", "Medium", 500}};
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.w), c.name);
        EXPECT_EQ(labelOf(c.w), c.label);
        EXPECT_EQ(fontWeightOf(c.w), c.weight);
        EXPECT_EQ(fontWeightByName(c.name), c.w);
    }
    EXPECT_EQ(toString(OrvikFontWeight::medium), "OrvikFontWeight.medium");
    EXPECT_FALSE(fontWeightByName("bold").has_value());
}

TEST(FontRole, FromJsonTable) {
    const OrvikFontRole fallback{&OrvikFontFace::outfit(), 13, OrvikFontWeight::regular};
    struct Case {
        const char* text;
        const OrvikFontFace* face;
        double size;
        OrvikFontWeight weight;
    };
    const Case cases[] = {
        {R"({"face":"geist","size":15,"weight":"medium"})", &OrvikFontFace::geist(), 15, OrvikFontWeight::medium},
        {R"({"size":25})", &OrvikFontFace::outfit(), 18, OrvikFontWeight::regular},
        {R"({"size":4})", &OrvikFontFace::outfit(), 10, OrvikFontWeight::regular},
        {R"({"face":"Outfit","size":14.5})", &OrvikFontFace::outfit(), 14.5, OrvikFontWeight::regular},
        {R"({"face":"mono","weight":"heavy"})", &OrvikFontFace::mono(), 13, OrvikFontWeight::regular},
        {R"({})", &OrvikFontFace::outfit(), 13, OrvikFontWeight::regular},
    };
    for (const Case& c : cases) {
        const auto role = OrvikFontRole::fromJson(json::parse(c.text), fallback);
        ASSERT_TRUE(role.has_value()) << c.text;
        EXPECT_EQ(role->face, c.face) << c.text;
        EXPECT_DOUBLE_EQ(role->size, c.size) << c.text;
        EXPECT_EQ(role->weight, c.weight) << c.text;
    }
    EXPECT_FALSE(OrvikFontRole::fromJson(json(12), fallback).has_value());
    EXPECT_FALSE(OrvikFontRole::fromJson(json::array(), fallback).has_value());
}

TEST(FontRole, MistypedEntriesEndTheRead) {
    const OrvikFontRole fallback;
    for (const char* text : {R"({"face":3})", R"({"size":"big"})", R"({"weight":true})"})
        EXPECT_THROW(OrvikFontRole::fromJson(json::parse(text), fallback), OrvikTypographyError) << text;
    EXPECT_THROW(OrvikTypography::fromJson(json::parse(R"({"chrome":{"size":"x"}})")), OrvikTypographyError);
}

TEST(Typography, FromJsonFallsBackPerRole) {
    EXPECT_EQ(OrvikTypography::fromJson(json("text")), OrvikTypography::defaults());
    EXPECT_EQ(OrvikTypography::fromJson(json::object()), OrvikTypography::defaults());
    const OrvikTypography t = OrvikTypography::fromJson(
        json::parse(R"({"interface":{"face":"geist","size":15,"weight":"light"},"title":7})"));
    EXPECT_EQ(t.interface.face, &OrvikFontFace::geist());
    EXPECT_EQ(t.interface.size, 15);
    EXPECT_EQ(t.title, OrvikTypography::defaults().title);
    EXPECT_EQ(t.figures.face, &OrvikFontFace::outfitTabular());
}

TEST(Typography, RoundTripAndStoredForm) {
    EXPECT_FALSE(OrvikTypography::defaults().storedForm().has_value());
    OrvikTypography t = OrvikTypography::defaults();
    t.chrome = t.chrome.copyWith(nullptr, 14.0);
    const auto stored = t.storedForm();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->dump(), R"({"chrome":{"face":"outfit","size":14.0,"weight":"regular"},)"
                              R"("figures":{"face":"outfit-tabular","size":12.0,"weight":"regular"},)"
                              R"("interface":{"face":"outfit","size":13.0,"weight":"regular"},)"
                              R"("title":{"face":"outfit","size":14.0,"weight":"regular"}})");
    EXPECT_EQ(OrvikTypography::fromJson(*stored), t);
}

TEST(Typography, EqualityComparesFaceObjectSizeAndWeight) {
    const OrvikFontRole a{&OrvikFontFace::outfit(), 13, OrvikFontWeight::regular};
    EXPECT_EQ(a, a.copyWith());
    EXPECT_NE(a, a.copyWith(&OrvikFontFace::outfitTabular()));
    EXPECT_NE(a, a.copyWith(nullptr, 13.5));
    EXPECT_NE(a, a.copyWith(nullptr, std::nullopt, OrvikFontWeight::medium));
}

TEST(TypographyTheme, RolesAndScaleAtDefaultSize) {
    const OrvikTypographyTheme t;
    struct Case {
        const char* name;
        OrvikTextStyle style;
        double size;
        std::optional<double> lineBox;
        std::optional<int> weight;
    };
    const Case cases[] = {
        {"interface", t.interface(), 13, 19, 400},
        {"chrome", t.chrome(), 12, 16, 400},
        {"title", t.title(), 14, 20, 600},
        {"figures", t.figures(), 12, 16, 400},
        {"micro", t.micro(), 10.5, std::nullopt, std::nullopt},
        {"small", t.small(), 11.5, std::nullopt, std::nullopt},
        {"subhead", t.subhead(), 14.5, std::nullopt, std::nullopt},
        {"headline", t.headline(), 17, std::nullopt, std::nullopt},
        {"feature", t.feature(), 19, std::nullopt, std::nullopt},
        {"banner", t.banner(), 22, std::nullopt, std::nullopt},
        {"display", t.display(2), 26, 26 * 1.15, 400},
        {"fitted", t.fitted(13), 13, std::nullopt, std::nullopt},
        {"px", t.px(11.5), 11.5, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(*c.style.size, c.size) << c.name;
        if (c.lineBox)
            EXPECT_NEAR(*c.style.height * *c.style.size, *c.lineBox, 1e-9) << c.name;
        else
            EXPECT_FALSE(c.style.height.has_value()) << c.name;
        EXPECT_EQ(c.style.weight, c.weight) << c.name;
    }
    EXPECT_TRUE(t.figures().tabular);
    EXPECT_FALSE(t.interface().tabular);
}

TEST(TypographyTheme, PxFollowsTheInterfaceSizeButFittedDoesNot) {
    OrvikTypography typo = OrvikTypography::defaults();
    typo.interface.size = 15;
    const OrvikTypographyTheme t(typo);
    EXPECT_DOUBLE_EQ(*t.px(11.5).size, 13.5);
    EXPECT_DOUBLE_EQ(*t.px(13).size, 15);
    EXPECT_DOUBLE_EQ(*t.fitted(13).size, 13);
    EXPECT_DOUBLE_EQ(*t.micro().size, 12.5);
}

TEST(TypographyTheme, TitleWeightByRoleWeight) {
    const std::pair<OrvikFontWeight, int> cases[] = {
        {OrvikFontWeight::light, 500}, {OrvikFontWeight::regular, 600}, {OrvikFontWeight::medium, 700}};
    for (auto [w, want] : cases) {
        OrvikTypography typo = OrvikTypography::defaults();
        typo.title.weight = w;
        EXPECT_EQ(*OrvikTypographyTheme(typo).title().weight, want);
    }
}

TEST(TypographyTheme, LerpSwitchesAtHalf) {
    OrvikTypography big = OrvikTypography::defaults();
    big.interface.size = 16;
    const OrvikTypographyTheme a, b(big);
    EXPECT_EQ(&a.lerp(&b, 0.49), &a);
    EXPECT_EQ(&a.lerp(&b, 0.5), &b);
    EXPECT_EQ(&a.lerp(nullptr, 0.9), &a);
}

}  // namespace
