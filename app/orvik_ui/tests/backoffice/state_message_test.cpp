#include "backoffice/centred_wrap.hpp"
#include "backoffice/empty_list_picture.hpp"
#include "backoffice/empty_state.hpp"
#include "backoffice/state_message.hpp"
#include "backoffice/state_tile.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;

namespace {

TEST(StateMessageTest, PictureWinsOverIconAndGapsFollowContent) {
    OrvikStateMessage both({.title = "No customers yet",
                            .message = "Add one to start.",
                            .icon = orvik_ui::icons::search,
                            .picture = true});
    EXPECT_NE(both.findChild<OrvikEmptyListPicture*>(), nullptr);
    EXPECT_EQ(both.findChild<OrvikStateTile*>(), nullptr);
    EXPECT_NE(both.findChild<QWidget*>("orvik.state.title"), nullptr);

    OrvikStateMessage neither({.title = "Nothing", .message = "Nothing to show."});
    showWidgetAt(&neither, 400, 300);
    EXPECT_EQ(neither.figure(), nullptr);
    EXPECT_EQ(neither.findChild<QWidget*>("orvik.state.title")->y(), 14) << "the 14 gap stays";
    EXPECT_EQ(neither.findChild<QWidget*>("orvik.state.actions"), nullptr);
    EXPECT_EQ(neither.footnote(), nullptr);
    EXPECT_LE(neither.findChild<QWidget*>("orvik.state.body")->width(), 300);
}

TEST(StateMessageTest, ActionsWrapAndFootnoteTaps) {
    int taps = 0;
    OrvikStateMessage msg({.title = "No customers match your filters",
                           .message = "Try adjusting or clearing your filters.",
                           .icon = orvik_ui::icons::search,
                           .actions = {new QPushButton("Clear filters"), new QPushButton("New customer")},
                           .footnote = QString("or bring a list from a file"),
                           .onFootnote = [&] { ++taps; }});
    showWidgetAt(&msg, 500, 400);
    ASSERT_NE(msg.findChild<OrvikStateTile*>(), nullptr);
    ASSERT_NE(msg.footnote(), nullptr);
    QTest::mouseClick(msg.footnote(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    OrvikStateMessage plain({.title = "T", .message = "M", .footnote = QString("just text")});
    showWidgetAt(&plain, 400, 300);
    QTest::mouseClick(plain.footnote(), Qt::LeftButton);
    EXPECT_FALSE(plain.footnote()->property("orvikSemanticButton").toBool());
}

TEST(StateMessageTest, CentredWrapRuns) {
    auto make = [](int w) {
        auto* b = new QWidget;
        b->setFixedSize(w, 30);
        return b;
    };
    auto* a = make(100);
    auto* b = make(100);
    auto* c = make(100);
    OrvikCentredWrap wrap({a, b, c}, 8);
    showWidgetAt(&wrap, 220, wrap.heightForWidth(220));
    EXPECT_EQ(wrap.heightForWidth(220), 30 + 8 + 30);
    EXPECT_EQ(a->geometry(), QRect(6, 0, 100, 30));
    EXPECT_EQ(b->geometry(), QRect(114, 0, 100, 30));
    EXPECT_EQ(c->geometry(), QRect(60, 38, 100, 30));
    EXPECT_EQ(wrap.heightForWidth(400), 30);
}

TEST(StateTileAndPictureTest, FillsFollowTheSurface) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    OrvikStateTile bare(orvik_ui::icons::search);
    EXPECT_EQ(bare.fillColor(), t.surface);
    OrvikEmptyListPicture off;
    EXPECT_EQ(off.cardColor(), t.surface);
    EXPECT_EQ(off.avatarColor(), t.sunken);
    auto* tile = new OrvikStateTile(orvik_ui::icons::search);
    auto* picture = new OrvikEmptyListPicture;
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->addWidget(tile);
    l->addWidget(picture);
    OrvikOnSurface card(true, box);
    EXPECT_EQ(tile->fillColor(), t.sunken);
    EXPECT_EQ(picture->cardColor(), t.sunken);
    EXPECT_EQ(picture->avatarColor(), t.surface);
    EXPECT_EQ(picture->size(), QSize(132, 84));
}

TEST(EmptyStateTest, TitleAloneInsidePadding) {
    OrvikEmptyState alone("Nothing here", std::nullopt, nullptr, "empty.orders");
    EXPECT_EQ(alone.objectName(), "empty.orders");
    EXPECT_EQ(alone.findChild<QWidget*>("orvik.empty.description"), nullptr);
    EXPECT_EQ(alone.layout()->contentsMargins(), QMargins(24, 24, 24, 24));
    int pressed = 0;
    auto* button = new OrvikButton("Add", [&] { ++pressed; });
    OrvikEmptyState full("Nothing here", QString("Add the first one."), button);
    EXPECT_NE(full.findChild<QWidget*>("orvik.empty.description"), nullptr);
    EXPECT_TRUE(full.isAncestorOf(button));
}

TEST(DesignKitGallery, StateMessages) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikStateMessage({.title = "No customers yet",
                                                 .message = "Customers you add show here.",
                                                 .picture = true,
                                                 .actions = {new OrvikButton("New customer", [] {})},
                                                 .footnote = QString("or bring a list from a file"),
                                                 .onFootnote = [] {}}));
        column->addWidget(new OrvikStateMessage({.title = "No customers match your filters",
                                                 .message = "Try adjusting or clearing your filters.",
                                                 .icon = orvik_ui::icons::search}));
        column->addWidget(new OrvikEmptyState("Nothing outstanding.", QString("Every invoice is paid.")));
        return w;
    };
    expectDistinctShots(shootFamily("state-messages", build, 420));
}

}  // namespace
