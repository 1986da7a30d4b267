#include "controls/pill.hpp"
#include "orvik_ui/controls/toast.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

struct Window {
    QWidget w;
    explicit Window(int width, bool host = true) {
        if (host) new OrvikNoticeHost(&w);
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.resize(width, 600);
        w.show();
        QApplication::processEvents();
    }
};

TEST(Toast, PlacementAndDurations) {
    EXPECT_EQ(orvikToastSideMargin(1000), 320);
    EXPECT_EQ(orvikToastSideMargin(390), 16);
    EXPECT_EQ(orvikToastSideMargin(std::nullopt), 16);
    EXPECT_EQ(orvikToastDuration(OrvikToastTone::failed).count(), 86400);
    EXPECT_EQ(orvikToastDuration(OrvikToastTone::done).count(), 4);
    Window wide(1000);
    showOrvikMessage(&wide.w, "Saved");
    auto* card = OrvikNoticeHost::of(&wide.w)->current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 360);
    EXPECT_EQ(card->height(), 54);
    EXPECT_EQ(card->y(), 600 - 16 - 54);
    Window narrow(390);
    showOrvikToast(&narrow.w, new OrvikToastCard({.title = "Synced", .tone = OrvikToastTone::done}), true);
    auto* c2 = OrvikNoticeHost::of(&narrow.w)->current();
    EXPECT_EQ(c2->x(), 16);
    EXPECT_EQ(c2->width(), 358);
    EXPECT_EQ(c2->y(), 600 - 96 - 54);
}

TEST(Toast, OneAtATimeAndNoHostDoesNothing) {
    Window win(800);
    showOrvikMessage(&win.w, "First");
    QPointer<QWidget> first = OrvikNoticeHost::of(&win.w)->current();
    showOrvikMessage(&win.w, "Second");
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(OrvikNoticeHost::of(&win.w)->current()->accessibleName(), "Second");
    Window bare(800, false);
    showOrvikMessage(&bare.w, "Lost");
    EXPECT_EQ(bare.w.findChild<OrvikToastCard*>(), nullptr);
}

TEST(Toast, LongTitlesAndMultiline) {
    const QString longTitle =
        QString("The printer in the kitchen did not answer, so the ticket waits in the queue ").repeated(3);
    Window win(800);
    showOrvikToast(&win.w, new OrvikToastCard({.title = longTitle}));
    auto* card = qobject_cast<OrvikToastCard*>(OrvikNoticeHost::of(&win.w)->current());
    EXPECT_EQ(card->height(), 54);
    EXPECT_EQ(card->cornerRadius(), 99);
    auto* title = card->findChild<KitText*>("toast.title");
    EXPECT_EQ(title->lineCount(title->width()), 2);
    showOrvikToast(&win.w, new OrvikToastCard({.title = longTitle, .multiline = true}));
    auto* multi = qobject_cast<OrvikToastCard*>(OrvikNoticeHost::of(&win.w)->current());
    EXPECT_GT(multi->height(), 54);
    EXPECT_EQ(multi->cornerRadius(), 27);
}

TEST(Toast, DiscByToneAndAction) {
    int actions = 0;
    Window win(800);
    showOrvikToast(&win.w, new OrvikToastCard({.title = "Payment failed",
                                               .tone = OrvikToastTone::failed,
                                               .actionLabel = QString("Retry"),
                                               .onAction = [&] { ++actions; }}));
    auto* card = qobject_cast<OrvikToastCard*>(OrvikNoticeHost::of(&win.w)->current());
    EXPECT_EQ(card->discColor(), compact(card).bad);
    QApplication::processEvents();
    QTest::mouseClick(card->findChild<QWidget*>("toast.action"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(actions, 1);
    OrvikToastCard plain({.title = "x"});
    EXPECT_EQ(plain.discColor(), withAlpha(compact(&plain).onFill(), 0.16));
}

TEST(Pill, LooksAndPadding) {
    const KitColors& k = OrvikThemeHost::global().theme().kit.colors;
    OrvikPill label({.label = "Till"});
    EXPECT_EQ(label.textColor(), k.mutedForeground);
    EXPECT_EQ(label.fillColor(), k.card);
    EXPECT_EQ(label.leftPadding(), 12);
    EXPECT_EQ(label.rightPadding(), 12);
    EXPECT_TRUE(label.accessibleName().isEmpty());
    OrvikPill button({.label = "All", .onTap = [] {}, .dropdown = true});
    EXPECT_EQ(button.textColor(), k.foreground);
    EXPECT_EQ(button.rightPadding(), 9);
    OrvikPill selectedQuiet({.label = "Open", .quiet = true, .selected = true});
    EXPECT_EQ(selectedQuiet.fillColor(), k.primary);
    EXPECT_EQ(selectedQuiet.textColor(), k.primaryForeground);
    OrvikPill quiet({.label = "Closed", .quiet = true});
    EXPECT_EQ(quiet.fillColor(), QColor(Qt::transparent));
    OrvikPill zero({.label = "Tickets", .count = 0}), none({.label = "Tickets"});
    EXPECT_GT(zero.sizeHint().width(), none.sizeHint().width() + 18);  // the "0" badge still shows
    OrvikPill dotted({.label = "Live", .dotColor = QColor(Qt::green)});
    EXPECT_EQ(dotted.leftPadding(), 10);
}

TEST(DesignKitGallery, ToastsAndPills) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new OrvikToastCard({.icon = 0xE06C,
                                           .title = "Sale saved",
                                           .detail = QString("Receipt printed"),
                                           .tone = OrvikToastTone::done}));
        col->addWidget(new OrvikToastCard({.title = "Card payment failed",
                                           .detail = QString("The terminal did not answer"),
                                           .tone = OrvikToastTone::failed,
                                           .actionLabel = QString("Retry")}));
        auto* row = new QHBoxLayout;
        row->addWidget(new OrvikPill({.label = "Till", .dotColor = QColor(0x23, 0xB4, 0x78)}));
        row->addWidget(new OrvikPill({.label = "All", .onTap = [] {}, .dropdown = true}));
        row->addWidget(new OrvikPill({.label = "Tickets", .onTap = [] {}, .count = 4}));
        row->addWidget(new OrvikPill({.label = "Open", .onTap = [] {}, .selected = true}));
        row->addStretch(1);
        col->addLayout(row);
        return w;
    };
    expectDistinctShots(shootFamily("toasts-and-pills", build, 420));
}

}  // namespace
