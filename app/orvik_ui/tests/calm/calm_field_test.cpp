#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;
using namespace orvik_ui::motion;

namespace {

// The widest sideways offset a widget takes within a time, watched every few
// milliseconds: a loaded machine may fire the animation late, not skip it.
int widestSwing(const QWidget* widget, int milliseconds) {
    int widest = 0;
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < milliseconds) {
        QTest::qWait(4);
        widest = std::max(widest, std::abs(widget->pos().x()));
    }
    return widest;
}

// A shown window holding one field, with motion settings chosen per test.
class CalmFieldTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvikThemeHost::global().setReducedMotion(true); }
    void TearDown() override {
        delete window_;
        OrvikThemeHost::global().setReducedMotion(false);
        OrvikThemeHost::global().setTextScale(1.0);
        OrvikThemeHost::global().setLocaleCode("en");
    }
    OrvikCalmField* show(OrvikCalmFieldOptions options) {
        window_ = new QWidget;
        auto* column = new QVBoxLayout(window_);
        auto* field = new OrvikCalmField(std::move(options));
        column->addWidget(field);
        other_ = new QLineEdit;
        column->addWidget(other_);
        window_->resize(360, 200);
        window_->show();
        QApplication::setActiveWindow(window_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
        other_->setFocus();
        QApplication::processEvents();
        return field;
    }
    void closeWindow() {
        delete window_;
        window_ = nullptr;
    }
    QWidget* window_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(CalmFieldTest, LabelFloatsWithTextOrFocus) {
    OrvikTextController text;
    OrvikCalmField* field = show({.label = "Shop name", .controller = &text, .fieldKey = "shop"});
    EXPECT_FALSE(field->isFloated());
    EXPECT_EQ(field->labelProgress(), 0.0);
    EXPECT_EQ(field->borderColor().alpha(), 0);

    field->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(field->isFocusedField());
    EXPECT_TRUE(field->isFloated());
    EXPECT_EQ(field->labelProgress(), 1.0);  // reduced motion: jumps
    EXPECT_EQ(field->borderColor(), compact(field).accent);
    EXPECT_TRUE(field->hasGlow());

    other_->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(field->isFloated());
    EXPECT_EQ(field->borderColor().alpha(), 0);

    text.setText("K");
    EXPECT_TRUE(field->isFloated());
    EXPECT_EQ(field->editor()->text(), "K");
    EXPECT_EQ(field->editor()->objectName(), "shop");
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST_F(CalmFieldTest, TypingReachesControllerAndCallbacks) {
    OrvikTextController text;
    QStringList changes;
    QString submitted;
    OrvikCalmField* field = show({.label = "Name",
                                  .controller = &text,
                                  .onChanged = [&](const QString& t) { changes << t; },
                                  .onSubmitted = [&](const QString& t) { submitted = t; }});
    // A tap anywhere on the box moves focus into the field.
    QTest::mouseClick(field->box(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(field->isFocusedField());
    QTest::keyClicks(field->editor(), "Ab");
    QTest::keyClick(field->editor(), Qt::Key_Return);
    EXPECT_EQ(text.text(), "Ab");
    EXPECT_EQ(changes, (QStringList{"A", "Ab"}));
    EXPECT_EQ(submitted, "Ab");
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST_F(CalmFieldTest, ErrorTurnsRedAndShakesOnlyOnNewText) {
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikTextController text;
    OrvikShakeController shake;
    OrvikCalmField* field =
        show({.label = "PIN", .controller = &text, .help = QString("Four digits"), .shakeController = &shake});
    auto* box = field->box();
    EXPECT_EQ(field->message(), "Four digits");
    EXPECT_EQ(field->findChild<QWidget*>("calm.field.error"), nullptr);

    field->setError(QString("Wrong PIN"));
    EXPECT_GT(widestSwing(box, 300), 0) << "a new error shakes the box";
    EXPECT_EQ(field->message(), "Wrong PIN");
    EXPECT_NE(field->findChild<QWidget*>("calm.field.error"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->pos().x() == 0; }, 2000)) << "the shake ends where it began";
    EXPECT_EQ(field->borderColor(), QColor::fromRgba(OrvikCalmField::kErrorRed));

    field->setError(QString("Wrong PIN"));
    EXPECT_EQ(widestSwing(box, 150), 0) << "the same error does not shake again";

    // Focused with an error: red border, no glow.
    field->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(field->hasGlow());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return field->borderColor() == QColor::fromRgba(OrvikCalmField::kErrorRed); }, 2000));

    field->setError(std::nullopt);
    EXPECT_EQ(field->message(), "Four digits");
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->borderColor() == compact(field).accent; }, 2000));
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST_F(CalmFieldTest, FirstBuildWithErrorDoesNotShake) {
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikCalmField* field = show({.label = "E-mail", .controller = nullptr, .error = QString("Required")});
    QTest::qWait(40);
    EXPECT_EQ(field->box()->pos().x(), 0);
    EXPECT_TRUE(field->hasError());
}

TEST_F(CalmFieldTest, PasswordRevealAndTrailingPrecedence) {
    OrvikTextController text("secret");
    OrvikCalmField* field = show({.label = "Password", .controller = &text, .password = true});
    EXPECT_EQ(field->editor()->echoMode(), QLineEdit::Password);
    auto* reveal = field->findChild<KitButton*>("calm.field.reveal");
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->toolTip(), "Show password");
    QTest::mouseClick(reveal, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(field->isRevealed());
    EXPECT_EQ(field->editor()->echoMode(), QLineEdit::Normal);
    reveal = field->findChild<KitButton*>("calm.field.reveal");
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->toolTip(), "Hide password");

    auto* own = new QWidget;
    own->setObjectName("own.trailing");
    OrvikCalmField both({.label = "Password", .controller = &text, .trailing = own, .password = true});
    EXPECT_EQ(both.findChild<QWidget*>("calm.field.reveal"), nullptr);
    EXPECT_NE(both.findChild<QWidget*>("own.trailing"), nullptr);
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST_F(CalmFieldTest, SwahiliTooltip) {
    OrvikThemeHost::global().setLocaleCode("sw");
    OrvikTextController text;
    OrvikCalmField field({.label = "Nenosiri", .controller = &text, .password = true});
    auto* reveal = field.findChild<QWidget*>("calm.field.reveal");
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->toolTip(), "Onyesha nenosiri");
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST_F(CalmFieldTest, BoxGrowsWithTextScale) {
    struct Case {
        double scale, stack, box;
    };
    for (const Case& c : {Case{1.0, 56, 60}, Case{1.5, 74, 74}, Case{0.8, 56, 60}, Case{2.0, 92, 92}}) {
        OrvikThemeHost::global().setTextScale(c.scale);
        OrvikCalmField field({.label = "Name"});
        EXPECT_DOUBLE_EQ(field.stackHeight(), c.stack) << c.scale;
        EXPECT_EQ(field.box()->sizeHint().height(), c.box) << c.scale;
    }
}

TEST_F(CalmFieldTest, DisabledAndDisplayForms) {
    OrvikTextController text;
    OrvikCalmField* field = show({.label = "Currency", .controller = &text, .enabled = false});
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(field->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.5);
    QTest::mouseClick(field->box(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(field->isFocusedField());
    EXPECT_TRUE(field->property("orvikSemanticTextField").toBool());
    EXPECT_FALSE(field->property("orvikSemanticEnabled").toBool());

    int taps = 0;
    OrvikCalmField picker(
        {.label = "Currency", .valueText = QString("TZS"), .onTap = [&] { ++taps; }, .fieldKey = "currency"});
    picker.resize(300, 80);
    EXPECT_TRUE(picker.isFloated());
    EXPECT_TRUE(picker.property("orvikSemanticButton").toBool());
    QTest::mouseClick(picker.box(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);

    OrvikCalmField off({.label = "Currency", .enabled = false, .valueText = QString("TZS"), .onTap = [&] { ++taps; }});
    QTest::mouseClick(off.box(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
    OrvikCalmField empty({.label = "Currency"});
    EXPECT_FALSE(empty.isFloated());
    EXPECT_FALSE(empty.property("orvikSemanticButton").toBool());
    closeWindow();  // the field refers to controllers that end with this scope
}

TEST(DesignKitGallery, CalmFields) {
    static OrvikTextController empty, filled("Duka la Amani"), secret("hunter22");
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(
            new OrvikCalmField({.label = "Shop name", .controller = &empty, .help = QString("As customers see it")}));
        column->addWidget(new OrvikCalmField({.label = "Shop name", .controller = &filled, .icon = 0xE0F5}));
        column->addWidget(new OrvikCalmField({.label = "Phone", .controller = &empty, .prefix = QString("+255")}));
        column->addWidget(new OrvikCalmField({.label = "Password",
                                              .controller = &secret,
                                              .error = QString("That password is too short."),
                                              .password = true}));
        column->addWidget(new OrvikCalmField({.label = "Currency",
                                              .trailingIcon = 0xE06D,
                                              .valueText = QString("TZS · Tanzanian shilling"),
                                              .onTap = [] {}}));
        return w;
    };
    expectDistinctShots(shootFamily("calm-fields", build, 400));
    expectDistinctShots(shootFamily("calm-fields", build, 400, "sw"));
}

}  // namespace
