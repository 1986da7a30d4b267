#include "backoffice/card_grid.hpp"
#include "backoffice/panel_empty.hpp"
#include "backoffice/panel_link.hpp"
#include "backoffice/panel_section.hpp"
#include "backoffice/pinned_action.hpp"
#include "backoffice/section_heading.hpp"
#include "backoffice/side_caption.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;

namespace {

QWidget* block(int h, const QString& name = {}) {
    auto* w = new QWidget;
    w->setMinimumHeight(h);
    w->setObjectName(name);
    return w;
}

TEST(CardGridTest, RowsOfEqualSlots) {
    struct Case {
        int count, columns;
        std::vector<QRect> expected;  // first, fourth and last card
    };
    std::vector<QWidget*> cards;
    for (int i = 0; i < 7; ++i) cards.push_back(block(40 + (i == 1 ? 20 : 0)));
    OrvikCardGrid grid(cards, 3, 10);
    showWidgetAt(&grid, 320, grid.heightForWidth(320));
    EXPECT_EQ(grid.heightForWidth(320), 60 + 10 + 40 + 10 + 40);
    EXPECT_EQ(cards[0]->geometry(), QRect(0, 0, 100, 60)) << "the row takes its tallest card's height";
    EXPECT_EQ(cards[2]->geometry(), QRect(220, 0, 100, 60));
    EXPECT_EQ(cards[3]->geometry(), QRect(0, 70, 100, 40));
    EXPECT_EQ(cards[6]->geometry(), QRect(0, 120, 100, 40)) << "the last lone card keeps a third of the width";

    std::vector<QWidget*> stack{block(30), block(30)};
    OrvikCardGrid single(stack, 1, 14);
    showWidgetAt(&single, 200, single.heightForWidth(200));
    EXPECT_EQ(stack[1]->geometry(), QRect(0, 44, 200, 30));
    OrvikCardGrid zero({block(10)}, 0, 4);
    EXPECT_EQ(zero.columns(), 1);
}

TEST(PanelSectionTest, HeaderGapOnlyWithChildren) {
    OrvikPanelSection bare({.title = "Delivery"});
    showWidgetAt(&bare, 300, bare.sizeHint().height());
    EXPECT_EQ(bare.sizeHint().height(), bare.findChild<QWidget*>("panel.title")->sizeHint().height());
    OrvikPanelSection tight({.title = "Lines", .children = {block(20, "a"), block(20, "b")}, .spacing = 0});
    showWidgetAt(&tight, 300, tight.sizeHint().height());
    auto* a = tight.findChild<QWidget*>("a");
    auto* b = tight.findChild<QWidget*>("b");
    EXPECT_EQ(b->y(), a->y() + a->height()) << "spacing 0 puts children edge to edge";
    EXPECT_EQ(a->y(), tight.findChild<QWidget*>("panel.title")->height() + 10);
    OrvikPanelSection spaced({.title = "Lines", .children = {block(20, "a"), block(20, "b")}, .spacing = 12});
    showWidgetAt(&spaced, 300, spaced.sizeHint().height());
    EXPECT_EQ(spaced.findChild<QWidget*>("b")->y(), spaced.findChild<QWidget*>("a")->geometry().bottom() + 1 + 12);
}

TEST(PanelPartsTest, LinkCaptionHeadingAndPinnedAction) {
    int taps = 0;
    OrvikPanelLink link("See all", [&] { ++taps; });
    link.resize(link.sizeHint());
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(link.height(), 28);

    OrvikSideCaption caption("Payment terms");
    EXPECT_EQ(caption.shownText(), "PAYMENT TERMS");

    auto* trailing = new QPushButton("Edit");
    OrvikSectionHeading heading({.title = "Stock", .trailing = trailing});
    showWidgetAt(&heading, 400, heading.sizeHint().height());
    EXPECT_EQ(trailing->geometry().right(), 399) << "without a note the trailing view sits at the right end";
    EXPECT_EQ(heading.findChild<QWidget*>("section.note"), nullptr);

    auto* action = new QPushButton("Save");
    OrvikPinnedAction pinned(action, OrvikPinnedAction::noteText("Saved drafts stay on this device."));
    showWidgetAt(&pinned, 300, pinned.sizeHint().height());
    QWidget* note = pinned.findChild<QWidget*>("pinned.note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->x(), 8);
    EXPECT_EQ(action->y(), note->geometry().bottom() + 1 + 10);
}

TEST(DesignKitGallery, Panels) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikSectionHeading(
            {.title = "Today", .subtitle = QString("Sales since opening"), .note = QString("updated 2 min ago")}));
        column->addWidget(new OrvikSideCaption("Customer"));
        column->addWidget(new OrvikPanelSection({.title = "Payments",
                                                 .subtitle = QString("How this order is paid"),
                                                 .trailing = new OrvikPanelLink("See all", [] {}),
                                                 .children = {new OrvikPanelEmpty(0xE529, "No payments yet.")}}));
        column->addWidget(new OrvikCardGrid(
            {new QPushButton("One"), new QPushButton("Two"), new QPushButton("Three"), new QPushButton("Four")}, 3,
            10));
        column->addWidget(
            new OrvikPinnedAction(new QPushButton("Save"), OrvikPinnedAction::noteText("Drafts stay here.")));
        return w;
    };
    expectDistinctShots(shootFamily("panels", build, 360));
}

}  // namespace
