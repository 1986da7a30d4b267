#include "compact/compact_numpad.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;

namespace {

class PinPadTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvikThemeHost::global().setReducedMotion(true); }
    void TearDown() override {
        OrvikThemeHost::global().setReducedMotion(false);
        OrvikThemeHost::global().setLocaleCode("en");
    }
    OrvikPinPad* pad(OrvikPinPadOptions o) {
        o.controller = &controller_;
        o.onComplete = [this](const QString& pin) { completed_.push_back(pin); };
        pad_ = std::make_unique<OrvikPinPad>(std::move(o));
        return pad_.get();
    }
    void tapDigits(const QString& digits) {
        for (QChar d : digits)
            QTest::mouseClick(pad_->numpad()->findChild<OrvikPressable*>("numpad." + QString(d)), Qt::LeftButton);
    }
    OrvikPinPadController controller_;
    std::unique_ptr<OrvikPinPad> pad_;
    std::vector<QString> completed_;
};

TEST(PinPadSizesTest, CalmAndStandardSizes) {
    struct Case {
        bool calm, large;
        std::optional<bool> dense;
        double height, key, gap, row, width, message;
    };
    const Case cases[] = {
        {true, false, std::nullopt, 900, 68, 28, 16, 260, 46}, {true, false, std::nullopt, 700, 60, 26, 10, 232, 40},
        {true, false, std::nullopt, 600, 54, 26, 8, 214, 36},  {true, false, false, 700, 68, 28, 16, 260, 46},
        {true, false, true, 900, 60, 26, 10, 232, 40},         {false, false, std::nullopt, 600, 60, 8, 8, 360, 46},
        {false, true, std::nullopt, 600, 62, 10, 10, 360, 46},
    };
    for (const Case& c : cases) {
        const auto s = OrvikPinPadSizes::of(c.calm, c.large, c.dense, c.height, 1);
        EXPECT_EQ(s.keyHeight, c.key) << c.height;
        EXPECT_EQ(s.keyGap, c.gap) << c.height;
        EXPECT_EQ(s.rowGap, c.row) << c.height;
        EXPECT_EQ(s.maxWidth, c.width) << c.height;
        EXPECT_EQ(s.messageHeight, c.message) << c.height;
    }
    // The text scale shrinks the height the sizes are read from.
    EXPECT_EQ(OrvikPinPadSizes::of(true, false, std::nullopt, 900, 1.5).keyHeight, 54);
}

TEST_F(PinPadTest, CompletesOnTheFourthDigitAndIgnoresAFifth) {
    auto* p = pad({});
    tapDigits("12");
    EXPECT_EQ(p->dotsLabel(), "PIN, 2 of 4 digits entered");
    EXPECT_TRUE(p->dotFilled(1));
    EXPECT_FALSE(p->dotFilled(2));
    tapDigits("34");
    EXPECT_EQ(completed_, std::vector<QString>{"1234"});
    tapDigits("5");
    EXPECT_EQ(p->digits(), "1234");  // the dots stay full until the screen acts
    controller_.clear();
    EXPECT_EQ(p->digits(), "");
}

TEST_F(PinPadTest, KeyboardFieldDropsLettersAndKeepsFourDigits) {
    auto* p = pad({});
    p->show();
    QTest::keyClicks(p->field(), "1a2");
    EXPECT_EQ(p->digits(), "12");
    p->field()->selectAll();
    p->field()->insert("98765");  // a paste
    emit p->field()->textEdited(p->field()->text());
    EXPECT_EQ(p->digits(), "9876");
    EXPECT_EQ(completed_.back(), "9876");
}

TEST_F(PinPadTest, ChooseTwiceAndDisagree) {
    auto* p = pad({.choose = true});
    EXPECT_EQ(p->heading(), QString("Choose a 4-digit PIN"));
    EXPECT_EQ(p->subtitleText(), QString("Step 1 of 2"));
    tapDigits("1111");
    EXPECT_TRUE(p->confirming());
    EXPECT_EQ(p->heading(), QString("Enter the PIN again"));
    EXPECT_EQ(p->subtitleText(), QString("Step 2 of 2"));
    EXPECT_EQ(p->digits(), "");
    tapDigits("2222");
    EXPECT_TRUE(completed_.empty());
    EXPECT_EQ(p->error(), QString("Those two PINs were different. Choose the PIN again."));
    EXPECT_FALSE(p->confirming());
    EXPECT_EQ(p->heading(), QString("Choose a 4-digit PIN"));
    tapDigits("3333");
    tapDigits("3333");
    EXPECT_EQ(completed_, std::vector<QString>{"3333"});
}

TEST_F(PinPadTest, BackspaceReturnsToTheFirstStepOnlyWhenConfirming) {
    auto* p = pad({.choose = true});
    QTest::mouseClick(p->numpad()->findChild<OrvikPressable*>("numpad.Backspace"), Qt::LeftButton);
    EXPECT_EQ(p->digits(), "");
    EXPECT_FALSE(p->confirming());
    tapDigits("1234");
    tapDigits("5");
    p->backspace();
    EXPECT_EQ(p->digits(), "");
    EXPECT_TRUE(p->confirming());
    p->backspace();
    EXPECT_FALSE(p->confirming());
}

TEST_F(PinPadTest, SubmitAndReject) {
    OrvikFeedback& fb = OrvikFeedback::instance();
    auto* p = pad({.choose = true});
    controller_.submit();  // empty: red dots, no words
    ASSERT_TRUE(p->error().has_value());
    EXPECT_TRUE(p->error()->isEmpty());
    tapDigits("1");
    EXPECT_FALSE(p->error().has_value());  // typing clears the red state
    tapDigits("23");
    controller_.submit();
    EXPECT_EQ(p->error(), QString("Choose a 4-digit PIN"));
    (void)fb;
    auto* q = pad({});
    tapDigits("12");
    controller_.submit();  // without choose a short PIN goes through unchanged
    EXPECT_EQ(completed_.back(), "12");
    controller_.reject(QString("Wrong PIN"));
    EXPECT_EQ(q->error(), QString("Wrong PIN"));
    EXPECT_EQ(q->digits(), "");
}

TEST_F(PinPadTest, DisabledPadIgnoresEverything) {
    auto* p = pad({.enabled = false});
    tapDigits("12");
    p->backspace();
    controller_.submit();
    EXPECT_EQ(p->digits(), "");
    EXPECT_FALSE(p->error().has_value());
    EXPECT_FALSE(p->field()->isEnabled());
}

TEST_F(PinPadTest, ControllerDetachesWithThePad) {
    pad({});
    EXPECT_EQ(controller_.attached(), pad_.get());
    OrvikPinPadController other;
    pad_->setController(&other);
    EXPECT_EQ(controller_.attached(), nullptr);
    EXPECT_EQ(other.attached(), pad_.get());
    pad_.reset();
    EXPECT_EQ(other.attached(), nullptr);
    other.clear();  // nothing attached: nothing happens
    other.reject();
}

TEST_F(PinPadTest, SwahiliTexts) {
    OrvikThemeHost::global().setLocaleCode("sw");
    auto* p = pad({.choose = true});
    EXPECT_EQ(p->heading(), QString("Chagua PIN ya tarakimu 4"));
    EXPECT_EQ(p->subtitleText(), QString("Hatua 1 kati ya 2"));
    EXPECT_EQ(p->dotsLabel(), "PIN, tarakimu 0 kati ya 4 zimewekwa");
    auto* plain = pad({});
    EXPECT_EQ(plain->field()->accessibleName(), "Weka PIN yako");
}

TEST(PinPersonTest, Initials) {
    OrvikPinPerson person("Amina Juma", "Manager");
    EXPECT_EQ(person.initials(), "AJ");
    EXPECT_EQ(person.objectName(), "pinPad.person");
}

TEST(DesignKitGallery, PinPad) {
    OrvikThemeHost::global().setReducedMotion(true);
    auto build = [] {
        auto* w = new QWidget;
        auto* row = new QHBoxLayout(w);
        row->addWidget(new OrvikPinPerson("Amina Juma", "Manager"), 0, Qt::AlignTop);
        auto* p = new OrvikPinPad({.choose = true, .autofocus = false});
        row->addWidget(p);
        return w;
    };
    expectDistinctShots(shootFamily("pin-pad", build, 520));
    expectDistinctShots(shootFamily("pin-pad", build, 520, "sw"));
    OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
