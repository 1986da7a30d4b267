#include "backoffice/quick_look/quick_look.hpp"
#include "backoffice/quick_look/quick_look_body.hpp"
#include "form_overlay/dialog_header.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

using namespace orvik_ui::backoffice;
using orvik_ui::form_overlay::OrvikModalRoute;
using orvik_ui::form_overlay::OrvikOverlayFrame;
using orvik_ui::form_overlay::showOrvikFormSheet;

namespace {

QLabel* quickLookPart(const QString& name) {
    auto* l = new QLabel(name);
    l->setObjectName(name);
    return l;
}

// Records how the sheet closed: not yet, dismissed (none) or with a value.
struct QuickLookOutcome {
    int calls = 0;
    std::optional<QVariant> result;
    orvik_ui::form_overlay::OrvikModalDone done() {
        return [this](std::optional<QVariant> r) {
            ++calls;
            result = std::move(r);
        };
    }
};

OrvikOverlayFrame* quickLookFrame(const OverlayStage& stage) {
    return stage.top() ? qobject_cast<OrvikOverlayFrame*>(stage.top()->content()) : nullptr;
}

TEST(QuickLookSheet, OpensAMediumSheetWithHeaderBodyAndFootnote) {
    OverlayStage stage(1200, 800);
    auto* tag = quickLookPart("tag.paid");
    auto* leading = quickLookPart("monogram");
    showOrvikQuickLook(&stage.window, "Amina Said", "Customer since 2024", leading,
                       {quickLookPart("section.balance"), quickLookPart("section.contact")},
                       {.actions = {quickLookPart("action.call")},
                        .footnote = QString("A quick look only. Open the full page for history, documents and edits."),
                        .tag = tag});
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 1);
    OrvikOverlayFrame* frame = quickLookFrame(stage);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->arrangement(), orvik_ui::form_overlay::OrvikFrameArrangement::side);
    EXPECT_EQ(frame->card()->width(), 448) << "the medium sheet size";
    EXPECT_EQ(frame->header()->titleText()->text(), "Amina Said");
    EXPECT_TRUE(frame->header()->isAncestorOf(leading));
    EXPECT_TRUE(frame->header()->isAncestorOf(tag)) << "the tag stands beside the title";

    auto* body = qobject_cast<OrvikQuickLookBody*>(frame->body());
    ASSERT_TRUE(body) << "the body is the quick-look body";
    EXPECT_TRUE(body->findChild<QWidget*>("orvik.quickLook.actions"));
    EXPECT_TRUE(body->findChild<QWidget*>("section.balance"));
    EXPECT_TRUE(body->findChild<QWidget*>("section.contact"));

    ASSERT_TRUE(frame->footer());
    auto* note = frame->footer()->findChild<OrvikQuickLookFootnote*>("orvik.quickLook.footnote");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "A quick look only. Open the full page for history, documents and edits.");
    EXPECT_EQ(note->width(), frame->footer()->width()) << "the footnote takes the footer's full width";
}

TEST(QuickLookSheet, WithoutFootnoteOrActionsThereIsNoFooterAndTheBodyStartsWithASection) {
    OverlayStage stage(1200, 800);
    showOrvikQuickLook(&stage.window, "Sukari 1kg", "", nullptr, {quickLookPart("section.first")});
    OverlayStage::settle();
    OrvikOverlayFrame* frame = quickLookFrame(stage);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->footer(), nullptr);
    EXPECT_EQ(stage.window.findChild<QWidget*>("orvik.quickLook.footnote"), nullptr);
    EXPECT_EQ(frame->body()->findChild<QWidget*>("orvik.quickLook.actions"), nullptr);
    EXPECT_EQ(frame->body()->findChild<QWidget*>("section.first")->y(), 0);
}

TEST(QuickLookSheet, CallerLearnsHowTheSheetClosed) {
    struct Case {
        const char* name;
        bool escape;  // Escape, else a pop with a value
        std::optional<QVariant> expected;
    };
    const Case cases[] = {{"escape dismisses with none", true, std::nullopt},
                          {"a pop hands its value back", false, QVariant(QStringLiteral("open"))}};
    for (const Case& c : cases) {
        OverlayStage stage(1200, 800);
        QuickLookOutcome outcome;
        OrvikModalRoute* route = showOrvikQuickLook(&stage.window, "Order 1042", "Open", nullptr,
                                                    {quickLookPart("section")}, {}, outcome.done());
        ASSERT_EQ(route, stage.top()) << c.name;
        OverlayStage::settle();
        EXPECT_EQ(outcome.calls, 0) << c.name << ": nothing is reported while the sheet is open";
        if (c.escape)
            QTest::keyClick(route->gate(), Qt::Key_Escape);
        else
            route->pop(QVariant(QStringLiteral("open")));
        OverlayStage::settle();
        EXPECT_EQ(stage.openCount(), 0) << c.name;
        EXPECT_EQ(outcome.calls, 1) << c.name;
        EXPECT_EQ(outcome.result, c.expected) << c.name;
    }
}

TEST(QuickLookLeave, ClosesTheTopmostSheetThenRunsTheAction) {
    OverlayStage stage(1200, 800);
    QuickLookOutcome below, look;
    showOrvikFormSheet(&stage.window, quickLookPart("page.form"), "Edit customer", {}, below.done());
    // The leaving control sits deep inside the quick look, as a section's button does.
    auto* open = new QPushButton("Open page");
    auto* section = new QWidget;
    (new QVBoxLayout(section))->addWidget(open);
    showOrvikQuickLook(&stage.window, "Amina Said", "Customer", nullptr, {section}, {}, look.done());
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 2);

    int ran = 0;
    int openWhenRun = -1;
    leaveOrvikQuickLook(open, [&] {
        ++ran;
        openWhenRun = stage.openCount();
    });
    EXPECT_EQ(ran, 0) << "the action waits until the current event is handled";
    EXPECT_EQ(stage.openCount(), 1) << "the quick look is leaving at once";
    OverlayStage::settle();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(openWhenRun, 1) << "only the quick look closed; the sheet under it stays";
    EXPECT_EQ(look.calls, 1);
    EXPECT_EQ(look.result, std::nullopt);
    EXPECT_EQ(below.calls, 0);
    EXPECT_TRUE(stage.top()->findChild<QWidget*>("page.form"));
}

TEST(QuickLookLeave, AnActionThatOpensAnotherSheetOpensItOverThePage) {
    OverlayStage stage(1200, 800);
    auto* open = new QPushButton("Edit");
    showOrvikQuickLook(&stage.window, "Amina Said", "Customer", nullptr, {open});
    OverlayStage::settle();
    leaveOrvikQuickLook(open, [&] { showOrvikFormSheet(&stage.window, quickLookPart("edit.form"), "Edit"); });
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 1);
    EXPECT_TRUE(stage.top()->findChild<QWidget*>("edit.form"));
    EXPECT_EQ(stage.window.findChildren<OrvikQuickLookBody*>().size(), 0) << "the quick look is gone";
}

TEST(QuickLookLeave, WithNothingOpenTheActionStillRuns) {
    OverlayStage stage(800, 600);
    int ran = 0;
    leaveOrvikQuickLook(&stage.window, [&] { ++ran; });
    OverlayStage::settle();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(stage.openCount(), 0);
}

}  // namespace
