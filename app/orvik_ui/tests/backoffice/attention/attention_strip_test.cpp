#include "backoffice/attention/attention_strip.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace orvik_ui::backoffice;

namespace {

TEST(AttentionStripTest, LayoutArithmetic) {
    EXPECT_DOUBLE_EQ(orvikAttentionItemNeed(80, 10), 151);
    EXPECT_DOUBLE_EQ(orvikAttentionWideNeed({}), 212);
    EXPECT_DOUBLE_EQ(orvikAttentionWideNeed({100, 150}), 212 + 250 + 8);
    struct Case {
        double width, wideNeed;
        OrvikAttentionLayout expected;
    };
    for (const Case& c : {Case{719.9, 300, OrvikAttentionLayout::narrow}, Case{720, 700, OrvikAttentionLayout::wide},
                          Case{720, 212, OrvikAttentionLayout::wide}, Case{740, 900, OrvikAttentionLayout::wrapped},
                          Case{520, 900, OrvikAttentionLayout::narrow}})
        EXPECT_EQ(orvikAttentionLayoutFor(c.width, c.wideNeed), c.expected) << c.width << " " << c.wideNeed;
    EXPECT_EQ(orvikAttentionColumns(150, 740), 3) << "(740 - 40) / 3 = 233.3";
    EXPECT_EQ(orvikAttentionColumns((740 - 40) / 3.0, 740), 3) << "equality counts";
    EXPECT_EQ(orvikAttentionColumns(300, 740), 2);
    EXPECT_EQ(orvikAttentionColumns(400, 740), 1);
}

std::vector<OrvikAttentionItem> attentionItems(int* taps) {
    return {{.label = "Tickets waiting", .count = 3, .onTap = [taps] { ++*taps; }},
            {.label = "Bills to close", .count = 0, .onTap = [taps] { ++*taps; }, .urgent = true},
            {.label = "Below par", .count = 2, .urgent = true},
            {.label = "Approvals", .count = 1, .onTap = [taps] { ++*taps; }},
            {.label = "Open purchase orders", .count = 12, .onTap = [taps] { ++*taps; }}};
}

TEST(AttentionStripTest, ChoosesItsLayoutFromItsWidth) {
    int taps = 0;
    OrvikAttentionStrip strip(attentionItems(&taps), "Needs attention", "Tap a count to open just those");
    showWidgetAt(&strip, 719, strip.heightForWidth(719));
    EXPECT_EQ(strip.layoutKind(), OrvikAttentionLayout::narrow);
    EXPECT_TRUE(strip.findChild<QWidget*>("orvik.attention.narrow"));

    const int wrappedWidth = 740;
    ASSERT_GT(strip.wideNeed(), wrappedWidth);
    strip.resize(wrappedWidth, strip.heightForWidth(wrappedWidth));
    QApplication::processEvents();
    EXPECT_EQ(strip.layoutKind(), OrvikAttentionLayout::wrapped);
    EXPECT_EQ(strip.columns(), orvikAttentionColumns(strip.widestNeed(), wrappedWidth));
    if (strip.columns() == 3) {
        QWidget* first = strip.findChild<QWidget*>("orvik.attention.Tickets waiting");
        QWidget* last = strip.findChild<QWidget*>("orvik.attention.Open purchase orders");
        EXPECT_GT(last->width(), first->width()) << "a shorter last row has wider wells";
        EXPECT_GT(last->y(), first->y());
    }

    const int wide = int(std::ceil(strip.wideNeed())) + 10;
    strip.resize(wide, strip.heightForWidth(wide));
    QApplication::processEvents();
    EXPECT_EQ(strip.layoutKind(), OrvikAttentionLayout::wide);
    EXPECT_TRUE(strip.findChild<QWidget*>("orvik.attention.wide"));
}

TEST(AttentionStripTest, CountsTapsAndSemantics) {
    int taps = 0;
    OrvikAttentionStrip strip(attentionItems(&taps), "Needs attention", "Tap a count");
    showWidgetAt(&strip, 1600, 60);
    QWidget* bills = strip.findChild<QWidget*>("orvik.attention.Bills to close");
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->accessibleName(), "Bills to close, 0");
    const auto& t = orvik_ui::foundation::compact(bills);
    QImage img(bills->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    bills->render(&img);
    bool alarm = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) alarm |= QColor(img.pixel(x, y)) == t.bad;
    EXPECT_FALSE(alarm) << "a zero count stays muted even when urgent";

    QWidget* par = strip.findChild<QWidget*>("orvik.attention.Below par");
    EXPECT_FALSE(par->property("orvikSemanticButton").toBool()) << "no tap: not a button";
    QTest::mouseClick(par, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    QWidget* tickets = strip.findChild<QWidget*>("orvik.attention.Tickets waiting");
    QTest::mouseClick(tickets, Qt::LeftButton);
    tickets->setFocus();
    QTest::keyClick(tickets, Qt::Key_Return);
    EXPECT_EQ(taps, 2);

    OrvikAttentionStrip empty({}, "Needs attention", "Nothing waiting");
    showWidgetAt(&empty, 800, 60);
    EXPECT_EQ(empty.layoutKind(), OrvikAttentionLayout::wide) << "no items: the heading alone";
}

TEST(DesignKitGallery, AttentionStrip) {
    for (const QString locale : {"en", "sw"}) {
        for (int width : {1400, 760, 420}) {
            auto shots = shootFamily(
                QStringLiteral("attention-strip-%1").arg(width),
                [locale] {
                    static int taps = 0;
                    const bool sw = locale == "sw";
                    return new OrvikAttentionStrip(
                        attentionItems(&taps), sw ? "Inahitaji kushughulikiwa" : "Needs attention",
                        sw ? "Gusa idadi kufungua hizo tu" : "Tap a count to open just those");
                },
                width, locale);
            expectDistinctShots(shots);
        }
    }
}

}  // namespace
