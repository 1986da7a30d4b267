#include "backoffice/filled_field/filled_field.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/refusal.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using orvik_ui::foundation::compact;

namespace {

TEST(FilledField, ReadOnlyValueHintAndSuffix) {
    OrvikFilledField hinted(
        {.suffix = QString("%"), .label = "Discount", .value = QString(""), .hint = QString("Optional")});
    EXPECT_EQ(hinted.valueText()->text(), "Optional");
    EXPECT_EQ(hinted.valueText()->style().color, compact(&hinted).inkFaint);
    EXPECT_TRUE(hinted.suffixText()->isHidden());
    OrvikFilledField figure({.suffix = QString("%"), .label = "Discount", .value = QString("12")});
    EXPECT_EQ(figure.valueText()->text(), "12");
    EXPECT_EQ(figure.valueText()->style().color, compact(&figure).ink);
    EXPECT_FALSE(figure.suffixText()->isHidden());
    EXPECT_LT(figure.suffixText()->style().size.value(), figure.valueText()->style().size.value());
    EXPECT_EQ(figure.caption()->text(), "DISCOUNT");
    OrvikFilledField noCaption({.label = "", .value = QString("x")});
    EXPECT_EQ(noCaption.caption(), nullptr);
}

TEST(FilledField, PasswordRevealAndTrailingOverride) {
    OverlayStage stage;
    auto* field = new OrvikFilledField(
        {.password = true, .label = "PIN", .editable = true, .text = "4321", .maxLines = 3}, &stage.window);
    field->show();
    ASSERT_NE(field->revealButton(), nullptr);
    EXPECT_EQ(field->editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->revealButton()->accessibleName(), "Show password");
    QTest::mouseClick(field->revealButton(), Qt::LeftButton);
    EXPECT_EQ(field->editor()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field->revealButton()->accessibleName(), "Hide password");
    EXPECT_EQ(field->revealButton()->objectName(), "orvik.filledField.reveal");
    auto* trailing = new QWidget;
    OrvikFilledField withTrailing({.password = true, .label = "PIN", .editable = true, .trailing = trailing});
    EXPECT_EQ(withTrailing.revealButton(), nullptr);
    EXPECT_EQ(trailing->parentWidget(), withTrailing.box());
    // Disabled: dimmed, no focus by tap, the reveal does nothing.
    auto* disabled =
        new OrvikFilledField({.password = true, .label = "PIN", .editable = true, .enabled = false}, &stage.window);
    disabled->show();
    EXPECT_EQ(disabled->boxOpacity(), 0.55);
    QTest::mouseClick(disabled->box(), Qt::LeftButton);
    EXPECT_FALSE(disabled->editor()->hasFocus());
    QTest::mouseClick(disabled->revealButton(), Qt::LeftButton);
    EXPECT_FALSE(disabled->revealed());
}

TEST(FilledField, FillsAndBordersByState) {
    QWidget page;
    auto* card = new QWidget(&page);
    card->setProperty("orvikOnSurface", true);
    const auto& k = compact(&page);
    struct Case {
        OrvikFilledFieldOptions options;
        bool onSurface;
        QColor fill;
        std::optional<double> borderWidth;
    };
    const Case cases[] = {
        {{.label = "a"}, false, k.surface, std::nullopt},
        {{.label = "a"}, true, k.sunken, std::nullopt},
        {{.outlined = true, .label = "a"}, false, k.canvas, 1.5},
        {{.outlined = true, .label = "a"}, true, k.surface, 1.5},
        {{.highlighted = true, .label = "a"}, false, k.surface, 1.6},
        {{.outlined = true, .highlighted = true, .label = "a"}, false, k.canvas, 1.6},
    };
    for (const Case& c : cases) {
        auto* field = new OrvikFilledField(c.options, c.onSurface ? card : &page);
        EXPECT_EQ(field->fillColor(), c.fill);
        EXPECT_EQ(field->border() ? std::optional(field->border()->first) : std::nullopt, c.borderWidth);
    }
}

TEST(FilledField, FocusRingOnlyWhenAsked) {
    OverlayStage stage(800, 400, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    for (bool ring : {false, true}) {
        auto* field = new OrvikFilledField({.focusRing = ring, .label = "Name", .editable = true}, &stage.window);
        field->show();
        QTest::mouseClick(field->box(), Qt::LeftButton, {}, QPoint(4, 4));  // a tap on the box focuses the input
        ASSERT_TRUE(field->editor()->hasFocus());
        EXPECT_EQ(field->focused(), ring);
        EXPECT_EQ(field->border().has_value(), ring);
        if (ring) {
            EXPECT_EQ(field->border()->first, 2);
            EXPECT_EQ(field->fillColor(), compact(field).canvas);
        }
        delete field;
    }
}

TEST(FilledField, SizesTapsAndErrors) {
    EXPECT_GE(OrvikFilledField({.dense = true, .label = "a"}).box()->minimumHeight(), 52);
    EXPECT_EQ(OrvikFilledField({.dense = true, .label = "a"}).box()->minimumHeight(), 52);
    EXPECT_EQ(OrvikFilledField({.dense = true, .label = "a", .minHeight = 44}).box()->minimumHeight(), 44);
    EXPECT_EQ(OrvikFilledField({.label = "a"}).box()->minimumHeight(), 54);
    int taps = 0;
    OverlayStage stage;
    auto* picker =
        new OrvikFilledField({.label = "Customer", .value = QString("Amina"), .onTap = [&] { ++taps; }}, &stage.window);
    picker->show();
    QTest::mouseClick(picker->box(), Qt::LeftButton);
    QTest::keyClick(picker->box(), Qt::Key_Return);
    EXPECT_EQ(taps, 2);
    picker->setError(QString("Choose a customer."));
    EXPECT_EQ(picker->caption()->style().color, compact(picker).bad);
    EXPECT_EQ(picker->errorLine()->objectName(), "orvik.filledField.error");
    EXPECT_FALSE(picker->errorLine()->isHidden());
    picker->setError(QString(""));  // an empty line, not refused
    EXPECT_FALSE(picker->errorLine()->isHidden());
}

TEST(FilledField, ErrorInsideAModalShakesOnce) {
    OverlayStage stage(1000, 700, /*reduced=*/false);
    OrvikFilledField* field = nullptr;
    auto* route = orvik_ui::form_overlay::showOrvikModal(&stage.window, [&](QWidget* ctx) {
        field = new OrvikFilledField({.label = "Price", .editable = true});
        return new orvik_ui::form_overlay::OrvikModal({.title = "Price", .child = field}, ctx);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->progress() >= 1; }, 2000));
    auto& feedback = orvik_ui::motion::OrvikFeedback::instance();
    const int before = feedback.hapticCount();
    field->setError(QString("Type a price."));
    field->setError(QString("Type a price."));
    EXPECT_EQ(feedback.hapticCount(), before + 1);
}

TEST(FilledFieldGallery, States) {
    for (const char* locale : {"en", "sw"}) {
        const bool sw = QString(locale) == "sw";
        auto build = [&] {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->addWidget(new OrvikFilledField(
                {.suffix = QString("%"), .label = sw ? "Punguzo" : "Discount", .value = QString("12")}));
            l->addWidget(new OrvikFilledField(
                {.password = true, .label = sw ? "Nenosiri" : "Password", .editable = true, .text = "secret"}));
            l->addWidget(new OrvikFilledField(
                {.outlined = true, .label = sw ? "Jumla" : "Total", .value = QString("TSh 12,500")}));
            l->addWidget(new OrvikFilledField({.highlighted = true,
                                               .label = sw ? "Maelezo" : "Notes",
                                               .hint = sw ? QString("Si lazima") : QString("Optional"),
                                               .trailingIcon = 0xE06D,
                                               .error = sw ? QString("Andika maelezo.") : QString("Type a note.")}));
            return box;
        };
        expectDistinctShots(shootFamily("filled-field", build, 360, locale));
    }
}

}  // namespace
