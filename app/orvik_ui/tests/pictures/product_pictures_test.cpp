#include "pictures/product_pictures.hpp"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace orvik_ui::pictures;

namespace {

QStringList ids(const std::vector<ProductPictureMatch>& ms) {
    QStringList out;
    for (const auto& m : ms) out << m.picture->id;
    return out;
}

TEST(PictureCatalogue, ShapeOfTheList) {
    const auto& pics = productPictures();
    ASSERT_EQ(pics.size(), 157u);
    EXPECT_EQ(productPictureGroups().size(), 17u);
    EXPECT_EQ(pics.front().id, "groceries.rice-bag");
    EXPECT_EQ(pics[18].id, "drinks.soda-bottle");
    EXPECT_EQ(pics[95].id, "phones.airtime");
    EXPECT_EQ(pics[106].id, "restaurant.chai");
    EXPECT_EQ(pics[112].id, "restaurant.wali");
    EXPECT_EQ(pics[124].id, "restaurant.soda");
    EXPECT_EQ(pics[155].id, "general.box");
    EXPECT_EQ(pics[156].id, "general.plate");
    // Groups come in group order; ids are group, dot, slug; keywords are lower-case words.
    int groupIndex = 0;
    QSet<QString> seen;
    const QRegularExpression word(QStringLiteral("^[a-z']+$"));
    for (const ProductPicture& p : pics) {
        while (productPictureGroups()[groupIndex].id != p.groupId) ++groupIndex;
        EXPECT_LT(groupIndex, 17);
        EXPECT_TRUE(p.id.startsWith(p.groupId + "."));
        EXPECT_FALSE(seen.contains(p.id)) << p.id.toStdString();
        seen.insert(p.id);
        for (const QString& k : p.englishKeywords + p.swahiliKeywords)
            EXPECT_TRUE(word.match(k).hasMatch()) << p.id.toStdString() << " " << k.toStdString();
        EXPECT_EQ(p.tint.alpha(), 255);
    }
}

TEST(PictureCatalogue, TintsUseTheSixColours) {
    QHash<QRgb, int> counts;
    for (const ProductPicture& p : productPictures()) ++counts[p.tint.rgba()];
    EXPECT_EQ(counts.size(), 6);
    EXPECT_EQ(counts[0xFFEFE6D3], 41);
    EXPECT_EQ(counts[0xFFDDE3E6], 39);
    EXPECT_EQ(counts[0xFFDDE6D5], 26);
    EXPECT_EQ(counts[0xFFEBD9BE], 24);
    EXPECT_EQ(counts[0xFFD9E7F1], 21);
    EXPECT_EQ(counts[0xFFF2E0DA], 6);
    for (const char* id : {"snacks.sweets", "cosmetics.perfume", "cosmetics.lipstick", "pharmacy.plasters",
                           "personal.sanitary-pads", "personal.lotion"})
        EXPECT_EQ(productPictureById(QString(id))->tint.rgba(), 0xFFF2E0DA) << id;
}

TEST(PictureCatalogue, FullyGivenRows) {
    const ProductPicture* chai = productPictureById(QString("restaurant.chai"));
    ASSERT_TRUE(chai);
    EXPECT_EQ(chai->englishKeywords, (QStringList{"tea", "chai", "milk", "tea", "cup"}));
    EXPECT_EQ(chai->swahiliKeywords, (QStringList{"chai", "ya", "maziwa", "rangi"}));
    EXPECT_EQ(chai->tint.rgba(), 0xFFEBD9BE);
    const ProductPicture* airtime = productPictureById(QString("phones.airtime"));
    EXPECT_EQ(airtime->swahiliKeywords.size(), 6);
    EXPECT_EQ(airtime->asset(), "assets/product_pictures/phones.airtime.svg");
}

TEST(PictureCatalogue, LookupsAndNames) {
    EXPECT_EQ(productPictureById(std::nullopt), nullptr);
    EXPECT_EQ(productPictureById(QString()), nullptr);
    EXPECT_EQ(productPictureById(QString("groceries.caviar")), nullptr);
    ASSERT_NE(productPictureById(QString("general.plate")), nullptr);
    EXPECT_EQ(chosenProductPicture(QString("general.plate")), nullptr);
    EXPECT_NE(chosenProductPicture(QString("groceries.sugar")), nullptr);
    EXPECT_EQ(productPictureGroupById("Groceries"), nullptr);
    EXPECT_EQ(productPictureGroupById("groceries")->swahiliName, "Vyakula");
    const ProductPicture* rice = productPictureById(QString("groceries.rice-bag"));
    EXPECT_EQ(rice->name("sw"), "Mchele");
    EXPECT_EQ(rice->name("sw_TZ"), "Mchele");
    EXPECT_EQ(rice->name("SW"), "Rice");
    EXPECT_EQ(rice->name("en_GB"), "Rice");
    EXPECT_EQ(productPictureGroupById("phones")->name("sw"), "Simu na vocha");
}

TEST(PictureCatalogue, ResolveTable) {
    struct Case {
        bool photo, plate;
        std::optional<QString> id;
        ProductPictureKind want;
    };
    const Case cases[] = {
        {true, false, QString("groceries.sugar"), ProductPictureKind::photo},
        {false, false, QString("groceries.sugar"), ProductPictureKind::builtIn},
        {false, true, QString("general.plate"), ProductPictureKind::coveredPlate},
        {false, false, QString("general.plate"), ProductPictureKind::plainBox},
        {false, true, std::nullopt, ProductPictureKind::coveredPlate},
        {false, false, QString("nothing.here"), ProductPictureKind::plainBox},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveProductPicture(c.photo, c.plate, c.id), c.want);
    EXPECT_EQ(toString(ProductPictureKind::coveredPlate), "ProductPictureKind.coveredPlate");
}

TEST(PictureMatching, TokensAndNearness) {
    EXPECT_EQ(pictureTokens("Tomato-paste 70g TIN"), (QStringList{"tomato", "paste", "tin"}));
    EXPECT_EQ(pictureTokens("Unga wa ngano  2 kg"), (QStringList{"unga", "ngano"}));
    EXPECT_EQ(pictureTokens("Café"), (QStringList{"caf"}));
    const struct {
        const char *a, *b;
        bool near;
    } cases[] = {{"sugar", "sugars", true},      {"maize", "maizena", true}, {"tea", "tea", true},
                 {"tea", "teas", false},         {"cook", "cooking", false}, {"spice", "spicemix", true},
                 {"spice", "spiceblend", false}, {"sugars", "sugar", true},  {"beans", "beams", false}};
    for (const auto& c : cases) EXPECT_EQ(pictureNear(c.a, c.b), c.near) << c.a << " " << c.b;
}

TEST(PictureMatching, NamesWithoutTokensMatchNothing) {
    for (const char* name : {"2 kg", "500ml", "x", ""}) {
        EXPECT_TRUE(matchProductPictures(name, 5, {}).empty()) << name;
        EXPECT_EQ(strongPictureMatch(name, {}), nullptr);
        EXPECT_TRUE(confidentPictureMatches(name, {}).empty());
        EXPECT_TRUE(preferredPictureGroups(name, false).isEmpty());
        EXPECT_EQ(preferredPictureGroups(name, true), QStringList{"restaurant"});
    }
}

TEST(PictureMatching, WorkedExamples) {
    const auto sugar = matchProductPictures("Sugar 2kg", 1, {});
    ASSERT_EQ(sugar.size(), 1u);
    EXPECT_EQ(sugar[0].picture->id, "groceries.sugar");
    EXPECT_EQ(sugar[0].score, 3);
    EXPECT_EQ(strongPictureMatch("Sugar 2kg", {})->id, "groceries.sugar");

    const auto omo = matchProductPictures("Omo washing powder 1kg", 1, {});
    EXPECT_EQ(omo[0].picture->id, "household.washing-powder");
    EXPECT_EQ(omo[0].score, 6);
    EXPECT_EQ(strongPictureMatch("Omo washing powder 1kg", {})->id, "household.washing-powder");

    EXPECT_EQ(strongPictureMatch("Rice", {}), nullptr);
    EXPECT_EQ(strongPictureMatch("Rice", {"groceries"})->id, "groceries.rice-bag");
    EXPECT_EQ(matchProductPictures("Rice", 1, {"groceries"})[0].score, 3.5);
    EXPECT_EQ(strongPictureMatch("Rice", {"restaurant"})->id, "restaurant.wali");

    const auto coke = matchProductPictures("Coca cola soda 500ml", 1, {});
    EXPECT_EQ(coke[0].picture->id, "drinks.soda-bottle");
    EXPECT_EQ(coke[0].score, 5);
    EXPECT_EQ(strongPictureMatch("Coca cola soda 500ml", {}), nullptr);
    EXPECT_EQ(ids(confidentPictureMatches("Coca cola soda 500ml", {})), QStringList{"restaurant.soda"});

    EXPECT_EQ(ids(confidentPictureMatches("Maharage", {})), (QStringList{"groceries.beans", "restaurant.maharage"}));
    EXPECT_EQ(strongPictureMatch("Maharage", {}), nullptr);
}

TEST(PictureMatching, KeywordsEarnTwoAndTheBonusOnlyBreaksTies) {
    const auto basmati = matchProductPictures("basmati", 1, {});
    EXPECT_EQ(basmati[0].picture->id, "groceries.rice-bag");
    EXPECT_EQ(basmati[0].score, 2);
    // A keyword-only token alone makes a confident match; with an unmatched word it does not.
    EXPECT_EQ(ids(confidentPictureMatches("basmati", {})).value(0), "groceries.rice-bag");
    EXPECT_FALSE(ids(confidentPictureMatches("basmati zebra", {})).contains("groceries.rice-bag"));
    // Sugar (3) beats a preferred picture that only reaches a keyword (2 + 0.5).
    EXPECT_EQ(matchProductPictures("sugar", 1, {"drinks", "snacks"})[0].picture->id, "groceries.sugar");
    EXPECT_EQ(confidentPictureMatches("Maharage", {}, 1).size(), 1u);
    EXPECT_LE(confidentPictureMatches("tea", {}).size(), 3u);
}

TEST(PictureMatching, PreferredGroupsFromCategories) {
    EXPECT_TRUE(preferredPictureGroups("Drinks", false).isEmpty());
    EXPECT_EQ(preferredPictureGroups("Vinywaji", false), QStringList{"drinks"});
    EXPECT_EQ(preferredPictureGroups("Soda", false), QStringList{"drinks"});
    EXPECT_EQ(preferredPictureGroups("Jumla", false), QStringList{"wholesale"});
    EXPECT_EQ(preferredPictureGroups("Breakfast", true), QStringList{"restaurant"});
    EXPECT_EQ(preferredPictureGroups("Chakula", false), (QStringList{"groceries", "restaurant"}));
}

TEST(PictureSearch, SubstringSearchByNameAndKeyword) {
    EXPECT_TRUE(searchProductPictures("   ").empty());
    const auto mchele = searchProductPictures("MCHELE");
    ASSERT_FALSE(mchele.empty());
    EXPECT_EQ(mchele[0].picture->id, "groceries.rice-bag");
    EXPECT_TRUE(mchele[0].bySwahiliName);
    EXPECT_FALSE(mchele[0].keyword.has_value());
    const auto basmati = searchProductPictures("basmati");
    ASSERT_EQ(basmati.size(), 1u);
    EXPECT_EQ(basmati[0].keyword, QString("basmati"));
    EXPECT_FALSE(basmati[0].bySwahiliName);
    for (const auto& hit : searchProductPictures("box")) EXPECT_NE(hit.picture->groupId, "general");
    for (const auto& hit : searchProductPictures("tea")) {
        const ProductPicture& p = *hit.picture;
        const bool inName = p.englishName.toLower().contains("tea") || p.swahiliName.toLower().contains("tea");
        EXPECT_EQ(hit.keyword.has_value(), !inName) << p.id.toStdString();
    }
    // Two words must both be found.
    const auto two = searchProductPictures("soda kopo");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].picture->id, "drinks.soda-can");
    // Results come in catalogue order.
    const auto many = searchProductPictures("oil");
    for (std::size_t i = 1; i < many.size(); ++i)
        EXPECT_LT(&*many[i - 1].picture - &productPictures()[0], &*many[i].picture - &productPictures()[0]);
}

}  // namespace
