#include "features/shared/sell_list_parts/sell_list_views.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

using namespace orvik_app::shared;

TEST(SellListViewsTest, TheAvatarShowsTheFirstWholeCharacterInUpperCase) {
    const struct {
        QString name, initial;
    } cases[] = {{"amina", "A"},  {"", "?"},       {"élodie", "É"}, {"e\u0301lodie", "E\u0301"},
                 {"😀 Cafe", "😀"}, {"  juma", " "}, {"ßeta", "SS"}};
    for (const auto& c : cases) EXPECT_EQ(sellerInitial(c.name), c.initial) << c.name.toStdString();
    SellerAvatar avatar("baraka");
    EXPECT_EQ(avatar.initial(), "B");
}

TEST(SellListViewsTest, ABlankSellerIsADashAndANameHasItsAvatar) {
    SellerCell blank("   ");
    EXPECT_TRUE(blank.showsDash());
    EXPECT_EQ(blank.avatar(), nullptr);
    SellerCell named("asha Mrema");
    EXPECT_FALSE(named.showsDash());
    ASSERT_NE(named.avatar(), nullptr);
    EXPECT_EQ(named.avatar()->initial(), "A");
}

TEST(SellListViewsTest, TwoLinesDropAnEmptySecondLineAndToneTheirSecond) {
    QWidget host;
    SellTwoLines single({.primary = "SO-000042", .secondary = ""}, &host);
    SellTwoLines quiet({.primary = "SO-000042", .secondary = "Due in 3 days"}, &host);
    SellTwoLines waiting({.primary = "SO-000042", .secondary = "2 days late", .tone = SellLineTone::waiting}, &host);
    EXPECT_FALSE(single.hasSecondLine());
    EXPECT_TRUE(quiet.hasSecondLine());
    EXPECT_GT(quiet.sizeHint().height(), single.sizeHint().height());
    EXPECT_EQ(quiet.secondColor(), orvik_ui::foundation::compact(&quiet).inkSoft);
    EXPECT_EQ(waiting.secondColor(), orvik_ui::foundation::compact(&waiting).waitInk());
    EXPECT_NE(waiting.secondColor(), quiet.secondColor());
}

TEST(SellListViewsTest, HeaderButtonsAreStrongTallChipsKeyedOnlyInAHeader) {
    int pressed = 0;
    const SellHeaderButton button{"New order", std::nullopt, [&] { ++pressed; }, true, "orders.new"};
    auto* inHeader = sellHeaderChip(button, true);
    auto* alone = sellHeaderChip(button, false);
    EXPECT_TRUE(inHeader->options().strong);
    EXPECT_FALSE(inHeader->options().figure);
    EXPECT_TRUE(inHeader->options().selected);
    EXPECT_EQ(inHeader->options().height, 44);
    EXPECT_EQ(inHeader->options().key, "orders.new");
    EXPECT_EQ(alone->options().key, "");
    inHeader->options().onTap();
    EXPECT_EQ(pressed, 1);
    delete inHeader;
    delete alone;

    QWidget en, sw;
    en.setProperty("orvikLocale", "en");
    sw.setProperty("orvikLocale", "sw");
    EXPECT_EQ(sellHeaderStatus(&en, "Orders from every channel"), "Updated just now · Orders from every channel");
    EXPECT_EQ(sellHeaderStatus(&sw, "Oda zote"), "Imesasishwa sasa hivi · Oda zote");

    auto* other = new QWidget;
    QWidget page;
    QWidget* header = sellListHeader(
        {.title = "Sales orders", .description = "Orders", .actions = {{button, nullptr}, {std::nullopt, other}}},
        &page);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->parent(), &page);
}

}  // namespace
