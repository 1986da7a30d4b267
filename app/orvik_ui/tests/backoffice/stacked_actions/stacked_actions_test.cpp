#include "backoffice/gap_below/gap_below.hpp"
#include "backoffice/stacked_actions/stacked_actions.hpp"
#include "backoffice/stock/signed_quantity.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace orvik_ui::backoffice;

namespace {

TEST(StackedActionsTest, HeightArithmetic) {
    struct Case {
        int count;
        bool caption, hasPrimary;
        double primaryHeight, expected;
    };
    const Case cases[] = {
        {0, true, true, 56, 56},                              // the primary alone, no 12 gap
        {0, true, false, 56, 0},   {3, true, true, 56, 247},  // 31 + 132 + 16 + 12 + 56
        {3, false, true, 56, 216}, {1, true, false, 56, 75}, {2, true, true, 112, 31 + 88 + 8 + 12 + 112},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(OrvikStackedActions::heightFor(c.count, 31, c.caption, c.hasPrimary, c.primaryHeight),
                         c.expected)
            << c.count << " " << c.caption << " " << c.hasPrimary;

    // fitsPinned measures the caption itself; a height of exactly half fits.
    QWidget context;
    const double need = OrvikStackedActions::heightFor(&context, 3, true);
    EXPECT_DOUBLE_EQ(need, OrvikStackedActions::captionHeight(&context) + 132 + 16 + 12 + 56);
    EXPECT_GT(OrvikStackedActions::captionHeight(&context), 16);
    EXPECT_TRUE(OrvikStackedActions::fitsPinned(&context, 3, need * 2));
    EXPECT_FALSE(OrvikStackedActions::fitsPinned(&context, 3, need * 2 - 0.5));
    EXPECT_FALSE(OrvikStackedActions::fitsPinned(&context, 3, std::numeric_limits<double>::quiet_NaN()));
}

TEST(StackedActionsTest, ColumnButtonsAndCustomEntries) {
    int sends = 0;
    auto* pinned = new QLabel("Save");
    pinned->setFixedHeight(56);
    auto* custom = new QLabel("custom");
    custom->setObjectName("custom");
    custom->setFixedHeight(44);
    OrvikStackedActions actions({.actions = {{.key = "doc.send", .label = "Send", .onPressed = [&] { ++sends; }},
                                             {.key = "doc.void", .label = "Void"},
                                             OrvikStackedAction::custom(custom)},
                                 .caption = QString("This document"),
                                 .pinned = pinned});
    showWidgetAt(&actions, 360);
    QWidget* send = actions.findChild<QWidget*>("doc.send");
    QWidget* voidButton = actions.findChild<QWidget*>("doc.void");
    ASSERT_TRUE(send && voidButton);
    EXPECT_EQ(send->width(), 360) << "stretched to the full width";
    EXPECT_EQ(voidButton->y() - send->geometry().bottom() - 1, 8);
    EXPECT_EQ(custom->y() - voidButton->geometry().bottom() - 1, 8) << "a custom entry keeps the spacing";
    EXPECT_EQ(pinned->y() - custom->geometry().bottom() - 1, 12);
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(voidButton->graphicsEffect());
    ASSERT_TRUE(dim);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.5);
    QTest::mouseClick(voidButton, Qt::LeftButton, {}, voidButton->rect().center());
    for (QWidget* c : send->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Return);
            break;
        }
    EXPECT_EQ(sends, 1);

    auto* onlyPinned = new QLabel("Save");
    OrvikStackedActions none({.caption = QString("This document"), .pinned = onlyPinned});
    showWidgetAt(&none, 360);
    EXPECT_EQ(onlyPinned->y(), 0) << "no actions: no caption, no gap";
    OrvikStackedActions noPinned({.actions = {{.key = "a", .label = "A", .onPressed = [] {}}}});
    showWidgetAt(&noPinned, 360);
    EXPECT_EQ(noPinned.sizeHint().height(), 44) << "no trailing gap without a pinned view";
}

TEST(GapBelowTest, GapOnlyUnderAHeight) {
    EXPECT_DOUBLE_EQ(orvikWithGap(0, 14), 0);
    EXPECT_DOUBLE_EQ(orvikWithGap(40, 14), 54);
    EXPECT_DOUBLE_EQ(orvikGapChildMax(10, 14), 0);
    EXPECT_DOUBLE_EQ(orvikGapChildMax(100, 14), 86);

    auto* header = new QLabel("Header");
    header->setFixedHeight(40);
    auto* gap = new OrvikGapBelow(14, header);
    QWidget page;
    auto* l = new QVBoxLayout(&page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* below = new QLabel("body");
    l->addWidget(gap);
    l->addWidget(below);
    l->addStretch(1);
    showWidgetAt(&page, 400, 300);
    EXPECT_EQ(gap->height(), 54);
    EXPECT_EQ(below->y(), 54);
    header->setFixedHeight(0);  // the header lifted away
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(gap->height(), 0);
    EXPECT_EQ(below->y(), 0) << "the gap goes with the header";
    OrvikGapBelow empty(14);
    EXPECT_EQ(empty.sizeHint().height(), 0);
}

TEST(SignedQuantityTest, SignsAndSpaces) {
    const auto plain = [](double v) { return QString::number(v); };
    EXPECT_EQ(orvikSigned(0, plain), "0");
    EXPECT_EQ(orvikSigned(-2.5, plain), QStringLiteral("\u2212 2.5"));
    EXPECT_EQ(orvikSigned(3, plain), "+ 3");
    EXPECT_EQ(orvikSigned(-0.0, plain), "0") << "negative zero has no sign";
}

TEST(DesignKitGallery, StackedActions) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "stacked-actions",
            [locale] {
                const bool sw = locale == "sw";
                return new OrvikStackedActions(
                    {.actions = {{.key = "send", .label = sw ? "Tuma" : "Send", .onPressed = [] {}},
                                 {.key = "print", .label = sw ? "Chapisha" : "Print", .onPressed = [] {}},
                                 {.key = "void", .label = sw ? "Batilisha" : "Void"}},
                     .caption = QString(sw ? "Hati hii" : "This document")});
            },
            360, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
