#include "orvik_ui/form_overlay/confirm_dialog.hpp"
#include "form_overlay/footer_buttons.hpp"
#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_error.hpp"
#include "form_overlay/modal_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "form_overlay/orvik_dialog.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/overlay_form.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

using namespace orvik_ui::form_overlay;
using orvik_ui::compact::OrvikModalAction;
using orvik_ui::kit::KitText;

namespace {

OrvikModalAction saveAction(bool busy = false) {
    return OrvikModalAction{.label = "Save", .onPressed = [] {}, .busy = busy};
}

TEST(ModalFooter, PrimaryLabelsByBusyAndSavedState) {
    OverlayStage stage;
    struct Case {
        OrvikModalAction action;
        const char* locale;
        QString label;
        bool detailShown;
    };
    const Case cases[] = {
        {{.label = "Charge", .onPressed = [] {}, .detail = QString("TSh 5,000")}, "en", "Charge", true},
        {{.label = "Charge",
          .onPressed = [] {},
          .busy = true,
          .busyLabel = QString("Charging…"),
          .detail = QString("TSh 5,000")},
         "en",
         QString::fromUtf8("Charging…"),
         false},
        {{.label = "Save", .onPressed = [] {}, .busy = true}, "en", QString::fromUtf8("Saving…"), false},
        {{.label = "Hifadhi", .onPressed = [] {}, .busy = true}, "sw", QString::fromUtf8("Inahifadhi…"), false},
    };
    for (const Case& c : cases) {
        orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode(c.locale);
        OrvikModalPrimaryButton button(c.action, false, false, false);
        EXPECT_EQ(button.shownLabel(), c.label);
        EXPECT_EQ(button.shownDetail().has_value(), c.detailShown) << c.label.toStdString();
        EXPECT_EQ(button.pressable(), !c.action.busy);
    }
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("en");
    // Saved: "Saved", no detail, not pressable, yet drawn at full strength.
    OrvikModalPrimaryButton saved({.label = "Pay", .onPressed = [] {}, .detail = QString("TSh 1")}, false, false, true);
    EXPECT_EQ(saved.shownLabel(), "Saved");
    EXPECT_FALSE(saved.shownDetail());
    EXPECT_FALSE(saved.pressable());
    // Without a handler the button is disabled and ignores taps and Enter.
    OrvikModalPrimaryButton idle({.label = "Save"}, false, false, false);
    EXPECT_FALSE(idle.pressable());
    EXPECT_EQ(idle.objectName(), "orvik.modal.primary");
    OrvikModalPrimaryButton keyed({.label = "Save", .key = "product.save"}, true, false, false);
    EXPECT_EQ(keyed.objectName(), "product.save");
    EXPECT_EQ(keyed.height(), 44);
}

TEST(ModalFooter, WideRowSharesTheWidthAndCompactRowFillsIt) {
    OverlayStage wide(1000, 700);
    auto* footer = new OrvikModalFooter(
        {.primary = OrvikModalAction{.label = "Save this very long product name and its barcode and price",
                                     .onPressed = [] {}},
         .secondary = OrvikModalAction{.label = "Cancel and go back to the list of all products in the shop",
                                       .onPressed = [] {}}},
        &wide.window);
    footer->setGeometry(0, 0, 522, footer->heightForWidth(522));
    footer->show();
    QApplication::processEvents();
    EXPECT_LE(footer->secondaryButton()->width(), 200);
    EXPECT_LE(footer->primaryButton()->width(), 300);
    EXPECT_EQ(footer->primaryButton()->geometry().right(), 521);
    EXPECT_EQ(footer->primaryButton()->height(), 52);

    OverlayStage phone(390, 700);
    auto* only =
        new OrvikModalFooter({.secondary = OrvikModalAction{.label = "Cancel", .onPressed = [] {}}}, &phone.window);
    only->setGeometry(0, 0, 358, only->heightForWidth(358));
    only->show();
    QApplication::processEvents();
    EXPECT_EQ(only->secondaryButton()->x(), 0);
    EXPECT_EQ(only->secondaryButton()->height(), 56);

    auto* both = new OrvikModalFooter({.primary = saveAction(),
                                       .secondary = OrvikModalAction{.label = "Cancel", .onPressed = [] {}},
                                       .note = QString("Prices include VAT.")},
                                      &phone.window);
    both->setGeometry(0, 0, 358, both->heightForWidth(358));
    both->show();
    QApplication::processEvents();
    // The note stands on its own line above the buttons; the primary fills the row.
    EXPECT_LT(both->noteView()->geometry().bottom(), both->secondaryButton()->y());
    EXPECT_EQ(both->primaryButton()->geometry().right(), 357);
    EXPECT_EQ(both->primaryButton()->x(), both->secondaryButton()->geometry().right() + 1 + 10);
}

TEST(ModalFooter, LockedFooterDisablesTheOthersAndHoldsTheGate) {
    OverlayStage stage;
    int quiet = 0;
    auto* route = showOrvikModal(&stage.window, [&](QWidget* ctx) {
        return new OrvikModal({.title = "Busy",
                               .primary = saveAction(true),
                               .quiet = OrvikModalAction{.label = "Delete", .onPressed = [&] { ++quiet; }}},
                              ctx);
    });
    OverlayStage::settle();
    auto* footer = stage.inTop<OrvikModalFooter>("orvik.modal.footer");
    EXPECT_TRUE(footer->locked());
    EXPECT_TRUE(route->gate()->controller()->busy());
    QTest::mouseClick(footer->quietButton(), Qt::LeftButton);
    EXPECT_EQ(quiet, 0);
    EXPECT_EQ(footer->quietButton()->drawnOpacity(), 0.5);
}

TEST(OrvikModalFooterChoice, DefaultSecondaryNoteOnlyAndNoFooter) {
    struct Case {
        OrvikModalOptions options;
        const char* locale;
        QString cancel;  // empty: no Cancel button
        bool footer;
        bool noteOnly;
    };
    const Case cases[] = {
        {{.title = "t"}, "en", "Close", true, false},
        {{.title = "t", .primary = saveAction()}, "en", "Cancel", true, false},
        {{.title = "t"}, "sw", "Funga", true, false},
        {{.title = "t", .primary = saveAction()}, "sw", "Ghairi", true, false},
        {{.title = "t", .primary = saveAction(), .cancelLabel = QString("Not now")}, "sw", "Not now", true, false},
        {{.title = "t", .secondary = OrvikModalAction::none()}, "en", "", false, false},
        {{.title = "t", .secondary = OrvikModalAction::none(), .note = QString("Read only.")}, "en", "", true, true},
    };
    for (const Case& c : cases) {
        OverlayStage stage;
        orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode(c.locale);
        showOrvikModal(&stage.window, [&](QWidget* ctx) { return new OrvikModal(c.options, ctx); });
        OverlayStage::settle();
        auto* frame = qobject_cast<OrvikOverlayFrame*>(stage.top()->content());
        EXPECT_EQ(frame->footer() != nullptr, c.footer) << c.cancel.toStdString();
        auto* cancel = stage.inTop<OrvikModalSecondaryButton>("orvik.dialog.cancel");
        EXPECT_EQ(cancel ? cancel->action().label : QString(), c.cancel);
        if (c.noteOnly) {
            EXPECT_EQ(stage.inTop("orvik.modal.footer"), nullptr);
            EXPECT_EQ(stage.inTop<KitText>("orvik.modal.note")->text(), "Read only.");
        }
    }
}

TEST(ConfirmDialog, AnswersTrueOnlyForTheConfirmButton) {
    enum class Answer { confirm, cancel, escape, outside };
    for (Answer a : {Answer::confirm, Answer::cancel, Answer::escape, Answer::outside}) {
        OverlayStage stage;
        std::optional<bool> answer;
        showOrvikConfirmDialog(&stage.window, "Delete product?", "This cannot be undone.", "Delete",
                               {.confirmKey = "product.delete.confirm", .destructive = true},
                               [&](bool yes) { answer = yes; });
        OverlayStage::settle();
        auto* confirm = stage.inTop<orvik_ui::controls::OrvikButton>("product.delete.confirm");
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->variant(), orvik_ui::kit::KitButtonVariant::destructive);
        switch (a) {
            case Answer::confirm:
                QTest::mouseClick(confirm, Qt::LeftButton);
                break;
            case Answer::cancel:
                QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
                break;
            case Answer::escape:
                QTest::keyClick(stage.top()->gate(), Qt::Key_Escape);
                break;
            case Answer::outside:
                QTest::mouseClick(stage.inTop("orvik.modal.outside"), Qt::LeftButton);
                break;
        }
        OverlayStage::settle();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, a == Answer::confirm);
        EXPECT_EQ(stage.openCount(), 0);
    }
}

TEST(ConfirmDialog, EnterOnTheFocusedConfirmAnswersYes) {
    OverlayStage stage;
    std::optional<bool> answer;
    showOrvikConfirmDialog(&stage.window, "Void sale?", "The sale is kept as void.", "Void",
                           {.confirmKey = "sale.void"}, [&](bool yes) { answer = yes; });
    OverlayStage::settle();
    auto* confirm = stage.inTop("sale.void");
    confirm->setFocus();
    QTest::keyClick(confirm, Qt::Key_Return);
    OverlayStage::settle();
    EXPECT_EQ(answer, true);
}

TEST(OrvikDialogView, FooterAndTranslatedCancel) {
    struct Case {
        std::optional<QString> cancel;
        int actions;
        const char* locale;
        QString shown;  // empty: no footer
    };
    const Case cases[] = {{std::nullopt, 0, "en", ""},
                          {QString("Cancel"), 0, "sw", "Ghairi"},
                          {QString("Close"), 0, "sw", "Funga"},
                          {QString("Close"), 0, "en", "Close"},
                          {QString("Back"), 1, "sw", "Back"}};
    for (const Case& c : cases) {
        OverlayStage stage;
        orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode(c.locale);
        showOrvikDialog(&stage.window, [&](QWidget* ctx) {
            std::vector<QWidget*> actions;
            for (int i = 0; i < c.actions; ++i) actions.push_back(new orvik_ui::controls::OrvikButton("Go", [] {}));
            return new OrvikDialog({.title = "Dialog", .actions = actions, .cancelLabel = c.cancel}, ctx);
        });
        OverlayStage::settle();
        auto* frame = qobject_cast<OrvikOverlayFrame*>(stage.top()->content());
        EXPECT_EQ(frame->footer() != nullptr, !c.shown.isEmpty() || c.actions > 0);
        auto* cancel = stage.inTop<QAbstractButton>("orvik.dialog.cancel");
        EXPECT_EQ(cancel ? cancel->text() : QString(), c.shown);
    }
    // A disabled Cancel has no handler: a click keeps the dialog.
    OverlayStage stage;
    showOrvikDialog(&stage.window, [](QWidget* ctx) {
        return new OrvikDialog({.title = "Working", .cancelLabel = QString("Cancel"), .cancelEnabled = false}, ctx);
    });
    OverlayStage::settle();
    QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(stage.openCount(), 1);
}

TEST(OverlayForm, SubmitsAndGuardsWithItsOwnTitle) {
    OverlayStage stage(1200, 700);
    int submits = 0;
    OrvikOverlayForm* form = nullptr;
    QLineEdit* count = nullptr;
    showOrvikModal(
        &stage.window,
        [&](QWidget* ctx) {
            count = new QLineEdit;
            form = new OrvikOverlayForm({.children = {count},
                                         .submitLabel = "Save count",
                                         .onSubmit = [&] { ++submits; },
                                         .submitKey = "count.save",
                                         .dirty = false,
                                         .guardTitle = QString("Discard this count?")});
            return new OrvikModal(
                {.title = "Count", .child = form, .secondary = OrvikModalAction::none(), .scrollable = false}, ctx);
        },
        {.size = OrvikModalSize::side});
    OverlayStage::settle();
    QTest::mouseClick(stage.inTop("count.save"), Qt::LeftButton);
    EXPECT_EQ(submits, 1);
    // In a full-height side sheet the form's footer sits at the bottom of the card.
    auto* frame = qobject_cast<OrvikOverlayFrame*>(stage.top()->content());
    const QRect footer(form->footer()->mapTo(frame->card(), QPoint(0, 0)), form->footer()->size());
    EXPECT_GT(footer.bottom(), frame->card()->height() - 60);
    form->setDirty(true);
    QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 2) << "a dirty form must ask before closing";
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Discard this count?");
    EXPECT_EQ(stage.inTop<QAbstractButton>("orvik.modal.discard")->text(), "Discard");
}

TEST(OverlayGallery, ConfirmAndBusyFooter) {
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    for (const char* locale : {"en", "sw"}) {
        const bool sw = QString(locale) == "sw";
        auto confirm = [&] {
            auto* screen = new QWidget;
            screen->setFixedSize(700, 320);
            auto* route = new OrvikModalRoute(screen, OrvikModalDismiss::guardUnsaved, std::nullopt, false,
                                              [](QWidget*) { return new QWidget; }, {});
            route->gate()->controller()->setDirty(route, true);
            route->gate()->requestClose();
            return screen;
        };
        expectDistinctShots(shootFamily("overlay-discard-question", confirm, 732, locale));
        auto footer = [&] {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->addWidget(new OrvikModalFooter(
                {.primary = OrvikModalAction{.label = sw ? "Hifadhi" : "Save", .onPressed = [] {}, .busy = true},
                 .secondary = OrvikModalAction{.label = sw ? "Ghairi" : "Cancel", .onPressed = [] {}},
                 .note = sw ? QString("Bei zinajumuisha VAT.") : QString("Prices include VAT.")}));
            l->addWidget(new OrvikModalFooter(
                {.primary = OrvikModalAction{.label = sw ? "Futa" : "Delete", .onPressed = [] {}, .destructive = true},
                 .quiet = OrvikModalAction{.label = sw ? "Rudia" : "Undo", .onPressed = [] {}},
                 .small = true}));
            l->addWidget(
                new OrvikModalError(sw ? "Bei lazima iwe zaidi ya sifuri." : "The price must be more than zero."));
            return box;
        };
        expectDistinctShots(shootFamily("overlay-footers", footer, 640, locale));
    }
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
