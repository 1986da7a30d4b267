#include "form/field_style.hpp"
#include "form/field_trigger.hpp"
#include "form/form_row.hpp"
#include "form/form_section.hpp"
#include "form/form_shell.hpp"
#include "form/orvik_text_field.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/refusal.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace orvik_ui::form;
using orvik_ui::foundation::OrvikThemeHost;
using orvik_ui::kit::KitText;

namespace {

TEST(FieldStyle, HeightByWidthClassAndSize) {
    struct Case {
        int window;
        OrvikFieldSize size;
        double height;
    };
    const Case cases[] = {{599, OrvikFieldSize::small, 48},
                          {599, OrvikFieldSize::large, 48},
                          {600, OrvikFieldSize::small, 36},
                          {1200, OrvikFieldSize::large, 40}};
    for (const Case& c : cases) {
        QWidget window;
        auto* inside = new QWidget(&window);
        window.resize(c.window, 400);
        EXPECT_EQ(orvikFieldHeight(inside, c.size), c.height) << c.window;
    }
    // One step above what it sits on.
    QWidget page;
    auto* card = new QWidget(&page);
    card->setProperty("orvikOnSurface", true);
    auto* onCard = new QWidget(card);
    EXPECT_EQ(orvikFieldStyle(&page).fill, orvik_ui::foundation::compact(&page).surface);
    EXPECT_EQ(orvikFieldStyle(onCard).fill, orvik_ui::foundation::compact(&page).sunken);
}

TEST(TextField, NumberFieldsSelectAllOnFocusOthersDoNot) {
    struct Case {
        const char* name;
        std::optional<OrvikKeyboard> keyboard;
        QString text;
        bool enabled;
        QString afterTyping5;
    };
    const Case cases[] = {
        {"number 0", OrvikKeyboard::number, "0", true, "5"},    {"decimal", OrvikKeyboard::decimal, "12.50", true, "5"},
        {"empty number", OrvikKeyboard::number, "", true, "5"}, {"plain text", OrvikKeyboard::text, "0", true, "05"},
        {"no keyboard", std::nullopt, "0", true, "05"},         {"phone", OrvikKeyboard::phone, "07", true, "075"},
    };
    for (const Case& c : cases) {
        OverlayStage stage(800, 400, true, /*active=*/true);
        ASSERT_TRUE(stage.activated);
        auto* other = new QLineEdit(&stage.window);
        auto* field =
            new OrvikTextField({.text = c.text, .keyboardType = c.keyboard, .enabled = c.enabled}, &stage.window);
        other->show();
        field->setGeometry(0, 50, 300, 40);
        field->show();
        other->setFocus();
        // A click at the end of the text: the platform puts the caret there.
        QTest::mouseClick(field->lineEditor(), Qt::LeftButton, {},
                          QPoint(field->lineEditor()->width() - 2, field->lineEditor()->height() / 2));
        ASSERT_TRUE(field->lineEditor()->hasFocus()) << c.name;
        QApplication::processEvents();
        QTest::keyClicks(field->lineEditor(), "5");
        EXPECT_EQ(field->text(), c.afterTyping5) << c.name;
    }
    // A disabled number field cannot take focus, so nothing is selected.
    OrvikTextField disabled({.text = "0", .keyboardType = OrvikKeyboard::number, .enabled = false});
    EXPECT_FALSE(disabled.lineEditor()->isEnabled());
    EXPECT_FALSE(disabled.lineEditor()->hasSelectedText());
}

TEST(TextField, MultiLineFieldsUseTheMultiLineKeyboardAndNoSideViews) {
    auto* leading = new QWidget;
    OrvikTextField field({.keyboardType = OrvikKeyboard::number, .leading = leading, .maxLines = 3});
    EXPECT_TRUE(field.multiline());
    EXPECT_EQ(field.keyboard(), OrvikKeyboard::multiline);
    ASSERT_NE(field.textEditor(), nullptr);
    EXPECT_TRUE(field.textEditor()->inputMethodHints() & Qt::ImhMultiLine);
    EXPECT_EQ(leading->parent(), nullptr);
    delete leading;
    OrvikTextField single({.keyboardType = OrvikKeyboard::email});
    EXPECT_TRUE(single.lineEditor()->inputMethodHints() & Qt::ImhEmailCharactersOnly);
}

TEST(TextField, ChangesSubmitsAndAutofocus) {
    OverlayStage stage(800, 400, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    QStringList changes, submits;
    auto* field = new OrvikTextField({.key = "product.name",
                                      .onChanged = [&](const QString& t) { changes << t; },
                                      .autofocus = true,
                                      .onSubmitted = [&](const QString& t) { submits << t; }},
                                     &stage.window);
    field->show();
    EXPECT_FALSE(field->lineEditor()->hasFocus());  // not before the first turn of the loop
    QApplication::processEvents();
    EXPECT_TRUE(field->lineEditor()->hasFocus());
    QTest::keyClicks(field->lineEditor(), "ab");
    QTest::keyClick(field->lineEditor(), Qt::Key_Return);
    EXPECT_EQ(changes, QStringList({"a", "ab"}));
    EXPECT_EQ(submits, QStringList({"ab"}));
    // A field removed before the loop turns asks for nothing.
    auto* gone = new OrvikTextField({.autofocus = true}, &stage.window);
    gone->show();
    QPointer<QWidget> editor(gone->editor());
    delete gone;
    QApplication::processEvents();
    EXPECT_TRUE(field->lineEditor()->hasFocus());
}

TEST(TextField, ErrorInsideAModalShakesOnceAndShowsUnderTheBox) {
    OverlayStage stage(1000, 700, /*reduced=*/false);
    OrvikTextField* field = nullptr;
    auto* route = orvik_ui::form_overlay::showOrvikModal(&stage.window, [&](QWidget* ctx) {
        field = new OrvikTextField({.key = "price"});
        return new orvik_ui::form_overlay::OrvikModal({.title = "Price", .child = field}, ctx);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->progress() >= 1; }, 2000));
    auto& feedback = orvik_ui::motion::OrvikFeedback::instance();
    const int before = feedback.hapticCount();
    field->setError(QString(""));  // empty counts as none
    EXPECT_FALSE(field->errorView()->isVisible());
    EXPECT_EQ(feedback.hapticCount(), before);
    field->setError(QString("Type a price."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->refusal()->shakeView()->offset() != 0; }, 2000));
    EXPECT_TRUE(field->errorView()->isVisible());
    EXPECT_GT(field->errorView()->y(), field->box()->geometry().bottom());
    EXPECT_EQ(feedback.hapticCount(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->refusal()->shakeView()->offset() == 0; }, 1000));
    field->setError(QString("Type a price."));
    QTest::qWait(60);
    EXPECT_EQ(field->refusal()->shakeView()->offset(), 0);
    EXPECT_EQ(feedback.hapticCount(), before + 1);
}

TEST(FormRow, LabelRequiredMarkDescriptionAboveError) {
    QWidget page;
    auto* l = new QVBoxLayout(&page);
    auto* row = new OrvikFormRow({.label = "Name",
                                  .child = new OrvikTextField({}),
                                  .error = QString("Type a name."),
                                  .description = QString("Shown on receipts."),
                                  .required = true});
    l->addWidget(row);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(400, 300);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(row->labelView()->text(), "Name");
    auto* mark = row->findChild<KitText*>("orvik.formRow.required");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->style().color, orvik_ui::foundation::orvik(&page).colors.destructive);
    EXPECT_LT(row->descriptionView()->y(), row->errorView()->y());
    EXPECT_TRUE(row->refusal()->refused());
    row->setError(std::nullopt);
    EXPECT_FALSE(row->refusal()->refused());
    EXPECT_FALSE(row->errorView()->isVisible());
}

TEST(FormShell, FooterTextsAndEnabling) {
    struct Case {
        const char* locale;
        QString saveLabel;
        bool saving;
        bool canSave;
        QString saveText;
        QString cancelText;
    };
    const Case cases[] = {
        {"en", "Save", false, true, "Save", "Cancel"},
        {"sw", "Save", false, true, "Hifadhi", "Ghairi"},
        {"sw", "Hifadhi mabadiliko", false, true, "Hifadhi mabadiliko", "Ghairi"},
        {"en", "Save changes", true, true, QString::fromUtf8("Saving…"), "Cancel"},
        {"sw", "Save", true, true, QString::fromUtf8("Inahifadhi…"), "Ghairi"},
        {"en", "Save", false, false, "Save", "Cancel"},
    };
    for (const Case& c : cases) {
        OrvikThemeHost::global().setLocaleCode(c.locale);
        OverlayStage stage(1000, 600);
        int saves = 0, cancels = 0;
        auto* shell = new OrvikFormShell({.onSave = [&] { ++saves; },
                                          .onCancel = [&] { ++cancels; },
                                          .canSave = c.canSave,
                                          .saving = c.saving,
                                          .saveLabel = c.saveLabel,
                                          .saveKey = "product.save"},
                                         &stage.window);
        shell->resize(1000, 600);
        shell->show();
        QApplication::processEvents();
        auto* save = shell->findChild<orvik_ui::controls::OrvikButton*>("product.save");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), c.saveText);
        EXPECT_EQ(static_cast<QAbstractButton*>(shell->cancelButton())->text(), c.cancelText);
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(shell->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(saves, c.canSave && !c.saving ? 1 : 0) << c.saveLabel.toStdString();
        EXPECT_EQ(cancels, c.saving ? 0 : 1) << c.saveLabel.toStdString();
    }
    OrvikThemeHost::global().setLocaleCode("en");
}

TEST(FormShell, PhoneFooterIsPillsUnlessSaveIsHidden) {
    OverlayStage stage(390, 700);
    auto* shell = new OrvikFormShell({.onSave = [] {}, .onCancel = [] {}, .saveKey = "product.save"}, &stage.window);
    shell->resize(390, 700);
    shell->show();
    QApplication::processEvents();
    EXPECT_TRUE(shell->pillFooter());
    auto* save = shell->findChild<orvik_ui::compact::CtaPill*>("product.save");
    ASSERT_NE(save, nullptr);
    // Cancel takes two parts and save three of the row.
    EXPECT_NEAR(static_cast<double>(save->width()) / shell->cancelButton()->width(), 1.5, 0.1);
    OrvikFormShell reviewOnly({.onCancel = [] {}, .cancelLabel = "Close", .showSave = false}, &stage.window);
    reviewOnly.resize(390, 700);
    reviewOnly.show();
    QApplication::processEvents();
    EXPECT_FALSE(reviewOnly.pillFooter());
    EXPECT_EQ(reviewOnly.saveButton(), nullptr);
    auto* cancel = qobject_cast<orvik_ui::controls::OrvikButton*>(reviewOnly.cancelButton());
    ASSERT_NE(cancel, nullptr);
    EXPECT_GT(cancel->x(), 390 / 2);  // at the end of the single row
    // Widening the window brings the button row back.
    stage.window.resize(1000, 700);
    shell->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(shell->pillFooter());
    EXPECT_NE(shell->findChild<orvik_ui::controls::OrvikButton*>("product.save"), nullptr);
}

TEST(FormShell, ColumnStays1040WideAtTheLeft) {
    OverlayStage stage(1600, 700);
    auto* wide = new QWidget;
    wide->setMinimumWidth(200);
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* shell = new OrvikFormShell({.children = {new OrvikFormSection("Details", {wide})}}, &stage.window);
    shell->resize(1600, 700);
    shell->show();
    QApplication::processEvents();
    EXPECT_LE(shell->column()->width(), 1040);
    EXPECT_EQ(shell->column()->mapTo(shell, QPoint(0, 0)).x(), 16);
}

TEST(FieldTrigger, TextColoursCursorAndBorder) {
    OrvikFieldTrigger value({.text = "Nairobi", .hasValue = true, .semanticLabel = "Town"});
    OrvikFieldTrigger placeholder({.text = "Choose a town", .semanticLabel = "Town"});
    OrvikFieldTrigger disabled({.text = "Nairobi", .hasValue = true, .enabled = false, .semanticLabel = "Town"});
    const auto& colors = orvik_ui::foundation::orvik(&value).colors;
    EXPECT_EQ(value.textColor(), colors.foreground);
    EXPECT_EQ(placeholder.textColor(), colors.mutedForeground);
    EXPECT_LT(disabled.textColor().alphaF(), colors.mutedForeground.alphaF());
    EXPECT_EQ(value.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(disabled.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(value.accessibleName(), "Town");
    EXPECT_EQ(value.accessibleDescription(), "Nairobi");
}

TEST(FormGallery, SectionRowsFieldsAndTrigger) {
    for (const char* locale : {"en", "sw"}) {
        const bool sw = QString(locale) == "sw";
        auto build = [&] {
            auto* rowA = new OrvikFormRow(
                {.label = sw ? "Jina" : "Name",
                 .child = new OrvikTextField({.text = sw ? "Maziwa" : "Milk"}),
                 .description = sw ? QString("Huonekana kwenye risiti.") : QString("Shown on receipts."),
                 .required = true});
            auto* rowB =
                new OrvikFormRow({.label = sw ? "Bei" : "Price",
                                  .child = new OrvikTextField({.text = "0", .keyboardType = OrvikKeyboard::decimal}),
                                  .error = sw ? QString("Bei lazima iwe zaidi ya sifuri.")
                                              : QString("The price must be more than zero.")});
            auto* rowC = new OrvikFormRow(
                {.label = sw ? "Mji" : "Town",
                 .child = new OrvikFieldTrigger({.text = sw ? "Chagua mji" : "Choose a town", .open = true})});
            return new OrvikFormSection(sw ? "Maelezo" : "Details", {rowA, rowB, rowC});
        };
        expectDistinctShots(shootFamily("form-section", build, 480, locale));
    }
}

}  // namespace
