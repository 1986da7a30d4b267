#include "form_overlay/dialog_header.hpp"
#include "form_overlay/grab_handle.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "form_overlay/unsaved_changes.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <limits>
#include <set>

using namespace orvik_ui::form_overlay;
using orvik_ui::compact::OrvikModalAction;

namespace {

// A body of a given natural height.
QWidget* tallBody(int height) {
    auto* w = new QWidget;
    w->setObjectName("body.tall");
    w->setMinimumHeight(height);
    return w;
}

OrvikOverlayFrame* frameOf(OverlayStage& stage) { return qobject_cast<OrvikOverlayFrame*>(stage.top()->content()); }

TEST(OverlayMotion, TransitionAndDurationFollowWidthClassAndReducedMotion) {
    struct Case {
        int width;
        bool reduced;
        bool side;
        OrvikModalTransition transition;
        int duration;
    };
    const Case cases[] = {
        {599, false, false, OrvikModalTransition::sheet, 300}, {599, false, true, OrvikModalTransition::sheet, 300},
        {600, false, false, OrvikModalTransition::card, 200},  {600, false, true, OrvikModalTransition::side, 200},
        {1200, true, false, OrvikModalTransition::none, 0},    {400, true, true, OrvikModalTransition::none, 0},
    };
    for (const Case& c : cases) {
        OverlayStage stage(c.width, 700, c.reduced);
        auto* route =
            showOrvikModal(&stage.window, [](QWidget* ctx) { return new OrvikModal({.title = "Motion"}, ctx); },
                           {.size = c.side ? OrvikModalSize::side : OrvikModalSize::medium});
        EXPECT_EQ(route->transition(), c.transition) << c.width << " side " << c.side;
        EXPECT_EQ(route->duration(), c.duration) << c.width << " side " << c.side;
        if (c.duration == 0) {
            EXPECT_EQ(route->progress(), 1);
            route->pop();
            EXPECT_EQ(stage.openCount(), 0);
        } else {
            EXPECT_LT(route->progress(), 1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return route->progress() >= 1; }, 2000));
        }
    }
}

TEST(OverlayFrame, ArrangementFollowsTheWindowAcrossTheCompactBreakpoint) {
    OverlayStage stage(1000, 700);
    QLineEdit* field = nullptr;
    showOrvikModal(&stage.window, [&](QWidget* ctx) {
        field = new QLineEdit;
        return new OrvikModal({.title = "Resize", .child = field}, ctx);
    });
    OverlayStage::settle();
    OrvikOverlayFrame* frame = frameOf(stage);
    EXPECT_EQ(frame->arrangement(), OrvikFrameArrangement::dialog);
    EXPECT_FALSE(frame->grabHandle()->isVisible());
    EXPECT_EQ(frame->card()->width(), 560);
    QTest::keyClicks(field, "kept");
    stage.window.resize(599, 700);
    OverlayStage::settle();
    EXPECT_EQ(frame->arrangement(), OrvikFrameArrangement::bottomSheet);
    EXPECT_TRUE(frame->grabHandle()->isVisible());
    EXPECT_EQ(frame->card()->width(), 599);
    EXPECT_EQ(frame->card()->geometry().bottom(), 699);
    EXPECT_EQ(frame->header()->closeButton()->width(), 40);
    stage.window.resize(600, 700);
    OverlayStage::settle();
    EXPECT_EQ(frame->arrangement(), OrvikFrameArrangement::dialog);
    EXPECT_EQ(frame->card()->width(), 560);
    EXPECT_EQ(field->text(), "kept");
}

TEST(OverlayFrame, SideSheetWidthsAndHeights) {
    EXPECT_EQ(OrvikOverlayFrame::sideSheetWidth(1024, 900), 844);
    EXPECT_EQ(OrvikOverlayFrame::sideSheetWidth(1024, 1200), 1024);
    EXPECT_EQ(OrvikOverlayFrame::sideSheetWidth(std::numeric_limits<double>::infinity(), 1000), 944);
    EXPECT_EQ(OrvikOverlayFrame::sideSheetWidth(448, 40), 0);
    for (auto [window, expected] : {std::pair{900, 844}, std::pair{1200, 1024}}) {
        OverlayStage stage(window, 700);
        showOrvikFormSheet(&stage.window, new QLineEdit, "New supplier");
        OverlayStage::settle();
        OrvikOverlayFrame* frame = frameOf(stage);
        EXPECT_EQ(frame->arrangement(), OrvikFrameArrangement::side);
        EXPECT_EQ(frame->card()->width(), expected) << window;
        // Full height less 8 above and below, 8 from the right edge.
        EXPECT_EQ(frame->card()->geometry(), QRect(window - 8 - expected, 8, expected, 684));
        EXPECT_TRUE(OrvikOverlayFrame::fillsHeight(frame->body()));
    }
    // A fit-content sheet hangs from the top right at its own height.
    OverlayStage stage(1200, 700);
    showOrvikFormSheet(&stage.window, tallBody(100), "Fit", {.fitContent = true, .size = OrvikSheetSize::md});
    OverlayStage::settle();
    OrvikOverlayFrame* frame = frameOf(stage);
    EXPECT_EQ(frame->card()->width(), 448);
    EXPECT_EQ(frame->card()->y(), 8);
    EXPECT_LT(frame->card()->height(), 300);
    EXPECT_FALSE(OrvikOverlayFrame::fillsHeight(frame->body()));
}

TEST(OverlayFrame, ShortWindowsScrollTheWholeColumn) {
    EXPECT_EQ(OrvikOverlayFrame::dialogMaxHeight(100), 200);
    EXPECT_EQ(OrvikOverlayFrame::dialogMaxHeight(230), 200);
    EXPECT_EQ(OrvikOverlayFrame::dialogMaxHeight(700), 668);
    {
        OverlayStage stage(1000, 230);
        showOrvikFormDialog(&stage.window, tallBody(600), "Short");
        OverlayStage::settle();
        OrvikOverlayFrame* frame = frameOf(stage);
        EXPECT_TRUE(frame->isShort());
        EXPECT_NE(stage.inTop("orvik.overlay.short"), nullptr);
        EXPECT_EQ(frame->bodyHeight(), 160);
        EXPECT_LE(frame->card()->height(), 200);
    }
    {
        OverlayStage stage(1000, 312);  // the card may be 280 high
        showOrvikFormDialog(&stage.window, tallBody(600), "Normal");
        OverlayStage::settle();
        OrvikOverlayFrame* frame = frameOf(stage);
        EXPECT_FALSE(frame->isShort());
        EXPECT_EQ(stage.inTop("orvik.overlay.short"), nullptr);
        EXPECT_EQ(frame->card()->height(), 280);
    }
}

// Sends a drag on the grab handle with explicit event times, so speeds are exact.
void dragHandle(OrvikGrabHandle* handle, double dy, int ms) {
    const QPointF start(handle->width() / 2.0, 13);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons, quint64 time) {
        QMouseEvent e(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, 1000);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, start + QPointF(0, dy * i / steps), Qt::LeftButton,
             1000 + static_cast<quint64>(ms * i / steps));
    send(QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::NoButton, 1000 + static_cast<quint64>(ms));
}

TEST(OverlayFrame, GrabHandleClosesOnLongDragsAndFastFlicks) {
    struct Case {
        double dy;
        int ms;
        bool closes;
    };
    const Case cases[] = {{50, 1000, false}, {20, 20, true}, {61, 1000, true}, {-80, 100, false}};
    for (const Case& c : cases) {
        OverlayStage stage(400, 700);
        int done = 0;
        showOrvikModal(
            &stage.window, [](QWidget* ctx) { return new OrvikModal({.title = "Sheet", .child = new QLineEdit}, ctx); },
            {}, [&](std::optional<QVariant>) { ++done; });
        OverlayStage::settle();
        auto* handle = stage.inTop<OrvikGrabHandle>("orvik.modal.handle");
        ASSERT_TRUE(handle && handle->isVisible());
        dragHandle(handle, c.dy, c.ms);
        OverlayStage::settle();
        EXPECT_EQ(done == 1, c.closes) << c.dy << " in " << c.ms << " ms";
        if (!c.closes) {
            EXPECT_EQ(handle->distance(), 0);
        }
    }
    // Dirty forms ask instead; explicit-only sheets ignore the handle.
    OverlayStage stage(400, 700);
    showOrvikModal(&stage.window, [](QWidget* ctx) {
        return new OrvikModal({.title = "Dirty", .child = new OrvikUnsavedChanges(true, new QLineEdit)}, ctx);
    });
    OverlayStage::settle();
    dragHandle(stage.inTop<OrvikGrabHandle>("orvik.modal.handle"), 90, 500);
    OverlayStage::settle();
    EXPECT_NE(stage.inTop("orvik.modal.discard"), nullptr);
    OverlayStage other(400, 700);
    showOrvikModal(&other.window, [](QWidget* ctx) { return new OrvikModal({.title = "Explicit"}, ctx); },
                   {.dismiss = OrvikModalDismiss::explicitOnly});
    OverlayStage::settle();
    dragHandle(other.inTop<OrvikGrabHandle>("orvik.modal.handle"), 90, 50);
    OverlayStage::settle();
    EXPECT_EQ(other.openCount(), 1);
}

TEST(OverlayFrame, CardsStayAboveTheKeyboard) {
    for (int width : {1000, 390}) {
        OverlayStage stage(width, 700);
        stage.window.setProperty("orvikKeyboardInset", 300.0);
        showOrvikModal(&stage.window,
                       [](QWidget* ctx) { return new OrvikModal({.title = "Keyboard", .child = tallBody(600)}, ctx); });
        OverlayStage::settle();
        OrvikOverlayFrame* frame = frameOf(stage);
        EXPECT_LE(frame->card()->geometry().bottom(), 400) << width;
        EXPECT_GE(frame->card()->y(), 0) << width;
        stage.window.setProperty("orvikKeyboardInset", 0.0);
        stage.window.resize(width, 701);
        OverlayStage::settle();
        EXPECT_GT(frame->card()->geometry().bottom(), 400) << width;
    }
}

TEST(OverlayFrame, PressBesideTheCardIsATapOutside) {
    OverlayStage stage(1000, 700);
    int done = 0;
    showOrvikModal(
        &stage.window, [](QWidget* ctx) { return new OrvikModal({.title = "Beside"}, ctx); }, {},
        [&](std::optional<QVariant>) { ++done; });
    OverlayStage::settle();
    OrvikOverlayFrame* frame = frameOf(stage);
    QTest::mouseClick(frame->card(), Qt::LeftButton, {}, QPoint(10, 10));
    OverlayStage::settle();
    EXPECT_EQ(done, 0);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    OverlayStage::settle();
    EXPECT_EQ(done, 1);
}

TEST(OverlayFrame, TabStaysInsideTheOverlay) {
    OverlayStage stage(1000, 700, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    auto* under = new QLineEdit(&stage.window);
    under->setObjectName("page.field");
    under->show();
    QLineEdit *a = nullptr, *b = nullptr;
    showOrvikModal(&stage.window, [&](QWidget* ctx) {
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        a = new QLineEdit;
        b = new QLineEdit;
        l->addWidget(a);
        l->addWidget(b);
        return new OrvikModal(
            {.title = "Tabs", .child = body, .primary = OrvikModalAction{.label = "Save", .onPressed = [] {}}}, ctx);
    });
    OverlayStage::settle();
    a->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), a);
    std::set<QWidget*> visited;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.insert(QApplication::focusWidget());
        EXPECT_NE(QApplication::focusWidget(), under);
        EXPECT_TRUE(stage.top()->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_TRUE(visited.count(a) && visited.count(b));
    EXPECT_TRUE(visited.count(stage.inTop("orvik.modal.primary")));
    EXPECT_TRUE(visited.count(stage.inTop("orvik.dialog.cancel")));
}

TEST(OverlayGallery, DialogSideSheetAndBottomSheet) {
    struct Shot {
        const char* family;
        int width;
        OrvikModalSize size;
    };
    const Shot shots[] = {{"overlay-dialog", 760, OrvikModalSize::small},
                          {"overlay-side-sheet", 900, OrvikModalSize::side},
                          {"overlay-bottom-sheet", 390, OrvikModalSize::medium}};
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    for (const Shot& s : shots) {
        for (const char* locale : {"en", "sw"}) {
            auto build = [&] {
                auto* screen = new QWidget;
                screen->setFixedSize(s.width - 32, 420);
                const bool sw = QString(locale) == "sw";
                new OrvikModalRoute(screen, OrvikModalDismiss::guardUnsaved, s.size, isSide(s.size),
                                    [&](QWidget* ctx) {
                                        auto* field = new QLineEdit(sw ? "Maziwa fresh 500ml" : "Fresh milk 500ml");
                                        return new OrvikModal(
                                            {.title = sw ? "Hariri bidhaa" : "Edit product",
                                             .child = field,
                                             .description = sw ? QString("Mabadiliko yanahifadhiwa kwa duka hili.")
                                                               : QString("Changes apply to this shop."),
                                             .primary = OrvikModalAction{.label = sw ? "Hifadhi" : "Save",
                                                                         .onPressed = [] {},
                                                                         .detail = QString("TSh 2,500")},
                                             .quiet = OrvikModalAction{.label = sw ? "Futa" : "Delete",
                                                                       .onPressed = [] {},
                                                                       .destructive = true}},
                                            ctx);
                                    },
                                    {});
                return screen;
            };
            expectDistinctShots(shootFamily(s.family, build, s.width, locale));
        }
    }
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
