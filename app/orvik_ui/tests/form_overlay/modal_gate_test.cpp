#include "form_overlay/modal_busy.hpp"
#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_error.hpp"
#include "form_overlay/modal_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/refusal.hpp"
#include "form_overlay/unsaved_changes.hpp"
#include "form_overlay/footer_buttons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "form_overlay/overlay_stage.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

using namespace orvik_ui::form_overlay;
using orvik_ui::compact::OrvikModalAction;
using orvik_ui::kit::KitText;
using orvik_ui::motion::OrvikFeedback;
using orvik_ui::motion::OrvikHaptic;

namespace {

enum class Way { outside, escape, cancel, closeButton };
enum class Outcome { closes, asks, stays };

const char* wayName(Way w) {
    switch (w) {
        case Way::outside:
            return "outside";
        case Way::escape:
            return "escape";
        case Way::cancel:
            return "cancel";
        case Way::closeButton:
            return "close button";
    }
    return "";
}

// An overlay with one text field whose form reports `dirty`.
struct FormOverlay {
    OverlayStage& stage;
    OrvikModalRoute* route = nullptr;
    QLineEdit* field = nullptr;
    OrvikUnsavedChanges* form = nullptr;
    int doneCalls = 0;
    std::optional<QVariant> result;

    FormOverlay(OverlayStage& s, OrvikModalDismiss dismiss, bool dirty,
                std::optional<OrvikModalAction> primary = std::nullopt)
        : stage(s) {
        route = showOrvikModal(
            &stage.window,
            [&](QWidget* context) {
                field = new QLineEdit;
                field->setObjectName("form.name");
                form = new OrvikUnsavedChanges(dirty, field);
                return new OrvikModal({.title = "Edit product", .child = form, .primary = primary}, context);
            },
            {.dismiss = dismiss},
            [this](std::optional<QVariant> r) {
                ++doneCalls;
                result = std::move(r);
            });
        OverlayStage::settle();
    }

    void act(Way way) {
        switch (way) {
            case Way::outside:
                QTest::mouseClick(stage.inTop("orvik.modal.outside"), Qt::LeftButton);
                break;
            case Way::escape:
                QTest::keyClick(field, Qt::Key_Escape);
                break;
            case Way::cancel:
                QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
                break;
            case Way::closeButton:
                QTest::mouseClick(stage.inTop("orvik.dialog.close"), Qt::LeftButton);
                break;
        }
        OverlayStage::settle();
    }

    Outcome outcome() const {
        if (doneCalls > 0) return Outcome::closes;
        if (stage.openCount() == 2 && stage.inTop("orvik.modal.discard")) return Outcome::asks;
        return Outcome::stays;
    }
};

TEST(ModalGate, CloseDecisionByDismissModeDirtinessAndWay) {
    struct Case {
        OrvikModalDismiss dismiss;
        bool dirty;
        Way way;
        Outcome expected;
    };
    using D = OrvikModalDismiss;
    const Case cases[] = {
        {D::guardUnsaved, false, Way::outside, Outcome::closes},
        {D::guardUnsaved, false, Way::escape, Outcome::closes},
        {D::guardUnsaved, false, Way::cancel, Outcome::closes},
        {D::guardUnsaved, false, Way::closeButton, Outcome::closes},
        {D::guardUnsaved, true, Way::outside, Outcome::asks},
        {D::guardUnsaved, true, Way::escape, Outcome::asks},
        {D::guardUnsaved, true, Way::cancel, Outcome::asks},
        {D::guardUnsaved, true, Way::closeButton, Outcome::asks},
        {D::explicitOnly, false, Way::outside, Outcome::stays},
        {D::explicitOnly, false, Way::escape, Outcome::closes},
        {D::explicitOnly, false, Way::cancel, Outcome::closes},
        {D::explicitOnly, true, Way::outside, Outcome::stays},
        {D::explicitOnly, true, Way::escape, Outcome::asks},
        {D::explicitOnly, true, Way::cancel, Outcome::asks},
        {D::closable, true, Way::outside, Outcome::closes},
        {D::closable, true, Way::escape, Outcome::closes},
        {D::never, false, Way::outside, Outcome::stays},
        {D::never, false, Way::escape, Outcome::stays},
        {D::never, true, Way::cancel, Outcome::stays},
    };
    for (const Case& c : cases) {
        OverlayStage stage;
        FormOverlay overlay(stage, c.dismiss, c.dirty);
        overlay.act(c.way);
        EXPECT_EQ(overlay.outcome(), c.expected)
            << "dismiss " << static_cast<int>(c.dismiss) << " dirty " << c.dirty << " way " << wayName(c.way);
        if (c.expected == Outcome::closes) {
            EXPECT_EQ(overlay.doneCalls, 1);
            EXPECT_FALSE(overlay.result.has_value());
        }
    }
}

TEST(ModalGate, NeverOverlayHasNoCloseButtonAndKeepsTitleWidth) {
    OverlayStage stage;
    FormOverlay never(stage, OrvikModalDismiss::never, false);
    EXPECT_EQ(stage.inTop("orvik.dialog.close"), nullptr);
    const int neverTitle = stage.inTop("orvik.dialog.title")->width();
    never.route->pop();
    OverlayStage::settle();
    FormOverlay closable(stage, OrvikModalDismiss::guardUnsaved, false);
    ASSERT_NE(stage.inTop("orvik.dialog.close"), nullptr);
    EXPECT_EQ(stage.inTop("orvik.dialog.title")->width(), neverTitle);
}

TEST(ModalGate, DiscardQuestionKeepsTypedWorkOrDiscardsIt) {
    OverlayStage stage;
    FormOverlay overlay(stage, OrvikModalDismiss::guardUnsaved, true);
    QTest::keyClicks(overlay.field, "Maziwa 500ml");
    overlay.act(Way::outside);
    ASSERT_EQ(overlay.outcome(), Outcome::asks);
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Discard changes?");
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.message")->text(),
              "What you typed here has not been saved and will be lost.");
    EXPECT_EQ(stage.inTop<QAbstractButton>("orvik.modal.discard")->text(), "Discard");
    // A second close request while the question is open is ignored.
    QTest::keyClick(overlay.field, Qt::Key_Escape);
    OverlayStage::settle();
    EXPECT_EQ(stage.openCount(), 2);

    // "Keep editing" answers the question; the form and its text stay.
    auto* keep = stage.inTop<QAbstractButton>("orvik.dialog.cancel");
    EXPECT_EQ(keep->text(), "Keep editing");
    QTest::mouseClick(keep, Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(stage.openCount(), 1);
    EXPECT_EQ(overlay.doneCalls, 0);
    EXPECT_EQ(overlay.field->text(), "Maziwa 500ml");
    EXPECT_FALSE(overlay.route->gate()->asking());

    overlay.act(Way::escape);
    ASSERT_EQ(overlay.outcome(), Outcome::asks);
    QTest::mouseClick(stage.inTop("orvik.modal.discard"), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(overlay.doneCalls, 1);
    EXPECT_FALSE(overlay.result.has_value());
    EXPECT_EQ(stage.openCount(), 0);
}

TEST(ModalGate, DiscardQuestionSpeaksSwahiliAndCarriesTheRequestResult) {
    OverlayStage stage;
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    FormOverlay overlay(stage, OrvikModalDismiss::guardUnsaved, true);
    overlay.route->gate()->requestClose(QVariant(42));
    OverlayStage::settle();
    ASSERT_EQ(overlay.outcome(), Outcome::asks);
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Ufute mabadiliko?");
    EXPECT_EQ(stage.inTop<QAbstractButton>("orvik.dialog.cancel")->text(), "Endelea kuhariri");
    EXPECT_EQ(stage.inTop<QAbstractButton>("orvik.modal.discard")->text(), "Futa");
    QTest::mouseClick(stage.inTop("orvik.modal.discard"), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(overlay.result.has_value());
    EXPECT_EQ(overlay.result->toInt(), 42);
}

TEST(ModalGate, BusyFooterHoldsTheOverlayWithoutAsking) {
    OverlayStage stage;
    FormOverlay overlay(stage, OrvikModalDismiss::guardUnsaved, true,
                        OrvikModalAction{.label = "Save", .onPressed = [] {}, .busy = true});
    for (Way way : {Way::outside, Way::escape, Way::closeButton}) {
        overlay.act(way);
        EXPECT_EQ(overlay.outcome(), Outcome::stays) << wayName(way);
    }
    EXPECT_FALSE(overlay.route->gate()->canPop());
    // The Cancel button is disabled while the primary saves.
    EXPECT_FALSE(stage.inTop<QAbstractButton>("orvik.dialog.cancel")->isEnabled());
}

TEST(ModalGate, QuestionUsesTextsOfTheFormThatBecameDirtyLast) {
    OverlayStage stage;
    OrvikUnsavedChanges* first = nullptr;
    OrvikUnsavedChanges* second = nullptr;
    auto* route = showOrvikModal(&stage.window, [&](QWidget* context) {
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        first = new OrvikUnsavedChanges(false, new QLineEdit, {.title = QString("Discard this count?")});
        second = new OrvikUnsavedChanges(false, new QLineEdit,
                                         {.destructive = false,
                                          .leave = QString("Stop for now"),
                                          .stay = QString("Keep taking payment"),
                                          .title = QString("Stop taking payment?")});
        l->addWidget(first);
        l->addWidget(second);
        return new OrvikModal({.title = "Two forms", .child = body}, context);
    });
    OverlayStage::settle();
    first->setDirty(true);
    second->setDirty(true);
    OrvikModalController* controller = route->gate()->controller();
    EXPECT_EQ(controller->guardText().title, QString("Stop taking payment?"));
    EXPECT_FALSE(controller->guardText().destructive);
    // Re-reporting the first keeps its place in the order.
    first->setDirty(true);
    EXPECT_EQ(controller->guardText().title, QString("Stop taking payment?"));
    second->setDirty(false);
    EXPECT_EQ(controller->guardText().title, QString("Discard this count?"));
    EXPECT_TRUE(controller->guardText().destructive);
    second->setDirty(true);
    route->gate()->requestClose();
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 2);
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Stop taking payment?");
    EXPECT_EQ(stage.inTop<QAbstractButton>("orvik.modal.discard")->text(), "Stop for now");
    // The message was not given, so the default stands.
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.message")->text(),
              "What you typed here has not been saved and will be lost.");
}

TEST(ModalGate, RemovedFormWithdrawsItsReport) {
    OverlayStage stage;
    FormOverlay overlay(stage, OrvikModalDismiss::guardUnsaved, true);
    OrvikModalController* controller = overlay.route->gate()->controller();
    EXPECT_TRUE(controller->dirty());
    delete overlay.form;
    EXPECT_FALSE(controller->dirty());
    overlay.route->gate()->requestClose();
    OverlayStage::settle();
    EXPECT_EQ(overlay.doneCalls, 1);
}

TEST(ModalGate, ReportersOutsideAModalChangeNothing) {
    QWidget page;
    auto* form = new OrvikUnsavedChanges(true, new QLineEdit, {}, &page);
    auto* refusal = new OrvikRefusal(false, new QLineEdit, &page);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    const int haptics = OrvikFeedback::instance().hapticCount();
    refusal->setRefused(true);
    QApplication::processEvents();
    EXPECT_EQ(form->reportedTo(), nullptr);
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), haptics);
    EXPECT_EQ(OrvikModalGate::controllerOf(form), nullptr);
    EXPECT_FALSE(OrvikModalGate::dismissOf(form).has_value());
}

TEST(ModalController, ManyChangesInOneTurnNotifyOnce) {
    OverlayStage stage;
    auto* route = showOrvikModal(&stage.window, [](QWidget* c) { return new OrvikModal({.title = "x"}, c); });
    OverlayStage::settle();
    OrvikModalGate* gate = route->gate();
    OrvikModalController* controller = gate->controller();
    const int before = gate->rebuilds();
    int a = 0, b = 0;
    for (int i = 0; i < 10; ++i) {
        controller->setDirty(&a, i % 2 == 0);
        controller->setBusy(&b, i % 2 == 1);
    }
    EXPECT_EQ(gate->rebuilds(), before);
    OverlayStage::settle();
    EXPECT_EQ(gate->rebuilds(), before + 1);
    EXPECT_FALSE(controller->dirty());
    EXPECT_TRUE(controller->busy());
    OverlayStage::settle();
    EXPECT_EQ(gate->rebuilds(), before + 1);
    // Dirty texts that change without changing dirtiness notify nobody.
    controller->setBusy(&b, false);
    OverlayStage::settle();
    const int settled = gate->rebuilds();
    controller->setDirty(&a, true, {.title = QString("One")});
    OverlayStage::settle();
    controller->setDirty(&a, true, {.title = QString("Two")});
    OverlayStage::settle();
    EXPECT_EQ(gate->rebuilds(), settled + 1);
    EXPECT_EQ(controller->guardText().title, QString("Two"));
}

TEST(ModalRefusal, OneFeedbackAndOneShakePerTurn) {
    OverlayStage stage(1000, 700, /*reduced=*/false);
    std::vector<OrvikRefusal*> fields;
    auto* route = showOrvikModal(&stage.window, [&](QWidget* context) {
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        for (int i = 0; i < 3; ++i) {
            fields.push_back(new OrvikRefusal(false, new QLineEdit));
            l->addWidget(fields.back());
        }
        return new OrvikModal({.title = "Refusals", .child = body}, context);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->progress() >= 1; }, 2000));
    OrvikFeedback& feedback = OrvikFeedback::instance();
    const int before = feedback.hapticCount();
    for (auto* f : fields) f->setRefused(true);
    EXPECT_EQ(feedback.hapticCount(), before + 1);
    EXPECT_EQ(feedback.lastHaptic(), OrvikHaptic::error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields[0]->shakeView()->offset() != 0; }, 2000));
    EXPECT_EQ(fields[1]->shakeView()->offset(), 0);
    EXPECT_EQ(fields[2]->shakeView()->offset(), 0);
    // In a later turn another field may shake and feel again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields[0]->shakeView()->offset() == 0; }, 1000));
    fields[2]->setRefused(false);
    fields[2]->setRefused(true);
    EXPECT_EQ(feedback.hapticCount(), before + 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields[2]->shakeView()->offset() != 0; }, 2000));
    // Staying refused is no new refusal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields[2]->shakeView()->offset() == 0; }, 1000));
    fields[2]->setRefused(true);
    EXPECT_EQ(feedback.hapticCount(), before + 2);
}

TEST(ModalRefusal, FieldBuiltRefusedDoesNotShake) {
    OverlayStage stage(1000, 700, /*reduced=*/false);
    OrvikRefusal* field = nullptr;
    const int before = OrvikFeedback::instance().hapticCount();
    showOrvikModal(&stage.window, [&](QWidget* context) {
        field = new OrvikRefusal(true, new QLineEdit);
        return new OrvikModal({.title = "Built refused", .child = field}, context);
    });
    QTest::qWait(80);
    EXPECT_EQ(field->shakeView()->offset(), 0);
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), before);
    field->setRefused(false);
    field->setRefused(true);
    // A busy machine may skip frames: wait for the shake rather than sample one moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->shakeView()->offset() != 0; }, 2000));
}

TEST(ModalError, FeelsOnFirstShowAndOnEachNewMessage) {
    OverlayStage stage;
    OrvikModalError* error = nullptr;
    const int before = OrvikFeedback::instance().hapticCount();
    showOrvikModal(&stage.window, [&](QWidget* context) {
        error = new OrvikModalError("The price must be more than zero.");
        return new OrvikModal({.title = "Price", .child = new QLineEdit, .error = error}, context);
    });
    OverlayStage::settle();
    EXPECT_EQ(error, stage.inTop<OrvikModalError>("orvik.modal.error"));
    EXPECT_EQ(error->fade(), 1);  // reduced motion: visible at once
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), before + 1);
    error->setMessage("The price must be more than zero.");
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), before + 1);
    OverlayStage::settle();
    error->setMessage("Type a price.");
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), before + 2);
}

TEST(ModalCloseSaved, ReducedMotionPopsAtOnceWithoutTheMark) {
    OverlayStage stage;
    std::optional<QVariant> result;
    auto* route = showOrvikModal(
        &stage.window,
        [](QWidget* c) {
            return new OrvikModal({.title = "Save",
                                   .child = new QLineEdit,
                                   .primary = OrvikModalAction{.label = "Save", .onPressed = [] {}}},
                                  c);
        },
        {}, [&](std::optional<QVariant> r) { result = std::move(r); });
    OverlayStage::settle();
    OrvikModal::closeSaved(route->content(), QVariant("saved-id"));
    EXPECT_FALSE(route->gate()->controller()->saved());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toString(), "saved-id");
}

TEST(ModalCloseSaved, ShowsSavedForAWhileAndHoldsTheOverlay) {
    OverlayStage stage(1000, 700, /*reduced=*/false);
    std::optional<QVariant> result;
    int done = 0;
    auto* route = showOrvikModal(
        &stage.window,
        [](QWidget* c) {
            return new OrvikModal({.title = "Save",
                                   .child = new QLineEdit,
                                   .primary = OrvikModalAction{.label = "Save", .onPressed = [] {}}},
                                  c);
        },
        {},
        [&](std::optional<QVariant> r) {
            ++done;
            result = std::move(r);
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->progress() >= 1; }, 2000));
    OrvikModal::closeSaved(route->content(), QVariant(7));
    QApplication::processEvents();
    auto* primary = stage.inTop<OrvikModalPrimaryButton>("orvik.modal.primary");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->shownLabel(), "Saved");
    EXPECT_FALSE(primary->pressable());
    QTest::mouseClick(stage.inTop("orvik.modal.outside"), Qt::LeftButton);
    QTest::keyClick(route->gate(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(stage.inTop("orvik.modal.discard"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 1000));
    EXPECT_EQ(result->toInt(), 7);
}

}  // namespace
