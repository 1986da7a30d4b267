#include "compact/quantity_stepper.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

OrvikStepperLook lookFor(OrvikQuantityStepperOptions o, bool onSurface = false) {
    return OrvikStepperLook::of(OrvikCompactTokens::light(), OrvikTypographyTheme(), onSurface, o);
}

TEST(StepperLookTest, ButtonAndFigureSizes) {
    struct Case {
        OrvikStepperSize size;
        std::optional<double> height;
        double wantHeight, button, figure;
    };
    const Case cases[] = {
        {OrvikStepperSize::compact, 34.0, 34, 26, 13.5},
        {OrvikStepperSize::compact, 40.0, 40, 30, 14.5},
        {OrvikStepperSize::compact, std::nullopt, 40, 30, 14.5},
        {OrvikStepperSize::row, 64.0, 64, 52, 17},
        {OrvikStepperSize::row, 56.0, 56, 44, 17},
        {OrvikStepperSize::row, 48.0, 48, 40, 17},
        {OrvikStepperSize::row, 46.0, 46, 36, 17},
        {OrvikStepperSize::pill, std::nullopt, 36, 32, 13.5},
        {OrvikStepperSize::inlineSize, std::nullopt, 30, 30, 13.5},
        {OrvikStepperSize::big, 40.0, 64, 64, 30},
    };
    for (const Case& c : cases) {
        const OrvikStepperLook l = lookFor({.size = c.size, .height = c.height});
        EXPECT_EQ(l.height, c.wantHeight) << toString(c.size).toStdString();
        EXPECT_EQ(l.buttonSize, c.button) << toString(c.size).toStdString() << " " << c.wantHeight;
        EXPECT_EQ(l.figureStyle.size, OrvikTypographyTheme().px(c.figure).size) << toString(c.size).toStdString();
        EXPECT_EQ(l.figureStyle.weight, 600);
        EXPECT_TRUE(l.figureStyle.tabular);
    }
    EXPECT_EQ(toString(OrvikStepperSize::inlineSize), "OrvikStepperSize.inline");
}

TEST(StepperLookTest, FillsBordersAndMuting) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    const auto row = lookFor({.size = OrvikStepperSize::row});
    const auto rowHi = lookFor({.size = OrvikStepperSize::row, .highlighted = true});
    EXPECT_EQ(row.boxFill, t.sunken);
    EXPECT_FALSE(row.bordered);
    EXPECT_EQ(rowHi.boxFill, t.surface);
    EXPECT_TRUE(rowHi.bordered);
    EXPECT_EQ(rowHi.buttonFill, t.sunken);
    EXPECT_EQ(rowHi.height, row.height);  // the border does not change the size
    EXPECT_EQ(lookFor({.size = OrvikStepperSize::big}).boxFill, t.surface);
    EXPECT_EQ(lookFor({.size = OrvikStepperSize::big}, true).boxFill, t.sunken);
    EXPECT_EQ(lookFor({.size = OrvikStepperSize::compact, .muted = true}).figureStyle.color, t.inkFaint);
    EXPECT_EQ(lookFor({.size = OrvikStepperSize::pill, .muted = true}).figureStyle.color, t.surface);
    EXPECT_TRUE(lookFor({.size = OrvikStepperSize::row}).lift);
    EXPECT_FALSE(lookFor({.size = OrvikStepperSize::row, .caption = QString("packs")}).lift);
    EXPECT_FALSE(lookFor({.size = OrvikStepperSize::inlineSize}).boxFill.has_value());
    EXPECT_EQ(lookFor({.size = OrvikStepperSize::inlineSize}).sideGap, 6);
}

TEST(StepperLookTest, BigLayoutByWidth) {
    const auto narrow = OrvikBigStepperLayout::of(320.0, false);
    EXPECT_EQ(narrow.buttonBox, 52);
    EXPECT_EQ(narrow.gap, 8);
    EXPECT_EQ(narrow.figureWidth, 190.0);  // 320 - 104 - 16 = 200, held to 190
    const auto tiny = OrvikBigStepperLayout::of(200.0, false);
    EXPECT_EQ(tiny.figureWidth, 80.0);
    const auto wide = OrvikBigStepperLayout::of(400.0, false);
    EXPECT_EQ(wide.buttonBox, 64);
    EXPECT_EQ(wide.gap, 12);
    EXPECT_FALSE(wide.figureWidth.has_value());
    EXPECT_EQ(wide.minFigureWidth, 190);
    const auto fill = OrvikBigStepperLayout::of(320.0, true);
    EXPECT_TRUE(fill.fill);
    EXPECT_FALSE(fill.figureWidth.has_value());
    EXPECT_TRUE(OrvikBigStepperLayout::of(std::nullopt, true).wide);
    EXPECT_FALSE(OrvikBigStepperLayout::of(std::nullopt, true).fill);
}

class StepperTest : public ::testing::Test {
  protected:
    // A window holding the stepper and a second field to move focus to.
    OrvikQuantityStepper* inWindow(OrvikQuantityStepperOptions o) {
        page_ = std::make_unique<QWidget>();
        auto* col = new QVBoxLayout(page_.get());
        auto* s = new OrvikQuantityStepper(std::move(o));
        col->addWidget(s);
        sink_ = new QLineEdit;
        col->addWidget(sink_);
        page_->resize(320, 140);
        page_->show();
        page_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page_.get()));
        focusInto(sink_);  // activation focuses the first field
        return s;
    }
    void focusInto(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> page_;
    QLineEdit* sink_ = nullptr;

    void SetUp() override { OrvikThemeHost::global().setReducedMotion(true); }
    void TearDown() override {
        OrvikThemeHost::global().setReducedMotion(false);
        OrvikThemeHost::global().setLocaleCode("en");
    }
};

TEST_F(StepperTest, PillShowsAddUntilAQuantity) {
    std::vector<double> changes;
    OrvikQuantityStepper s({.value = 0,
                            .onChanged = [&](double v) { changes.push_back(v); },
                            .size = OrvikStepperSize::pill,
                            .addKey = "tile.add"});
    showWidgetAt(&s, 200);
    ASSERT_NE(s.addButton(), nullptr);
    EXPECT_EQ(s.addButton()->objectName(), "tile.add");
    EXPECT_EQ(s.addButton()->accessibleName(), "Add");
    EXPECT_EQ(s.lessButton(), nullptr);
    QTest::mouseClick(s.addButton(), Qt::LeftButton);
    EXPECT_EQ(changes, std::vector<double>{1});
    QApplication::processEvents();
    EXPECT_EQ(s.addButton(), nullptr);
    ASSERT_NE(s.lessButton(), nullptr);
    EXPECT_EQ(s.look().boxFill, compact(&s).ink);
    EXPECT_EQ(s.displayText(), "1");
}

TEST_F(StepperTest, RemovePositionAndLabels) {
    int removed = 0;
    OrvikQuantityStepper s({.value = 1,
                            .onChanged = [](double) {},
                            .min = 1,
                            .onRemove = [&] { ++removed; },
                            .lessKey = "line.less",
                            .moreKey = "line.more"});
    showWidgetAt(&s, 200);
    EXPECT_EQ(s.lessButton()->accessibleName(), "Remove");
    QTest::mouseClick(s.lessButton(), Qt::LeftButton);
    EXPECT_EQ(removed, 1);
    QTest::mouseClick(s.moreButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.quantity(), 2);
    EXPECT_EQ(s.lessButton()->accessibleName(), "Less");
    OrvikThemeHost::global().setLocaleCode("sw");
    OrvikQuantityStepper sw({.value = 1, .onChanged = [](double) {}, .min = 1, .onRemove = [] {}});
    EXPECT_EQ(sw.lessButton()->accessibleName(), "Ondoa");
    EXPECT_EQ(sw.moreButton()->accessibleName(), "Zaidi");
}

TEST_F(StepperTest, PlusDisabledAtMaxAndSettleClamps) {
    std::vector<double> changes;
    auto* s = inWindow({.value = 5, .onChanged = [&](double v) { changes.push_back(v); }, .min = 1, .max = 5.0});
    EXPECT_FALSE(s->moreButton()->isInteractive());
    EXPECT_FALSE(s->moreButton()->property("orvikEnabled").toBool());
    focusInto(s->field());
    ASSERT_TRUE(s->field()->hasFocus());
    s->field()->selectAll();
    QTest::keyClicks(s->field(), "9");
    EXPECT_EQ(s->field()->text(), "9");
    EXPECT_TRUE(changes.empty());                                      // out of range: reported to nobody
    QTest::mouseClick(page_.get(), Qt::LeftButton, {}, QPoint(2, 2));  // a tap outside leaves the field
    QApplication::processEvents();
    EXPECT_FALSE(s->field()->hasFocus());
    EXPECT_EQ(s->field()->text(), "5");  // clamped; equal to the current quantity: not reported
    EXPECT_TRUE(changes.empty());
    focusInto(s->field());
    s->field()->selectAll();
    QTest::keyClicks(s->field(), "0");
    focusInto(sink_);
    EXPECT_EQ(s->field()->text(), "1");  // clamped up to min and reported
    EXPECT_EQ(changes, std::vector<double>{1});
}

TEST_F(StepperTest, TypingShowsRawTextAndRestingShowsGrouped) {
    std::vector<double> changes;
    auto* s = inWindow({.value = 0.25,
                        .onChanged = [&](double v) { changes.push_back(v); },
                        .decimals = 3,
                        .size = OrvikStepperSize::row});
    EXPECT_TRUE(s->resting());
    EXPECT_TRUE(s->figure()->isVisible());
    QTest::mouseClick(s->moreButton(), Qt::LeftButton);
    EXPECT_EQ(s->quantity(), 1.25);
    QTest::mouseClick(s->lessButton(), Qt::LeftButton);
    QTest::mouseClick(s->lessButton(), Qt::LeftButton);
    EXPECT_EQ(s->quantity(), 0);
    EXPECT_FALSE(s->lessButton()->isInteractive());  // at min 0 the minus button is disabled
    EXPECT_EQ(changes, (std::vector<double>{1.25, 0.25, 0}));
    focusInto(s->field());
    ASSERT_TRUE(s->field()->hasFocus());
    EXPECT_FALSE(s->resting());
    EXPECT_FALSE(s->figure()->isVisible());
    s->field()->selectAll();
    QTest::keyClicks(s->field(), "1,234.5");  // the comma types the point; the later point and digit are refused
    EXPECT_EQ(s->field()->text(), "1.234");
    s->field()->selectAll();
    QTest::keyClick(s->field(), Qt::Key_Backspace);
    QTest::keyClicks(s->field(), "1234.5");
    EXPECT_EQ(s->field()->text(), "1234.5");
    EXPECT_EQ(s->quantity(), 1234.5);
    focusInto(sink_);
    EXPECT_TRUE(s->resting());
    EXPECT_TRUE(s->figure()->isVisible());
    EXPECT_EQ(s->figure()->text(), "1,234.5");
}

TEST_F(StepperTest, EmptiedFieldWithAndWithoutOnCleared) {
    int cleared = 0;
    auto* s = inWindow({.value = 4, .onChanged = [](double) {}, .onCleared = [&] { ++cleared; }});
    focusInto(s->field());
    s->field()->selectAll();
    QTest::keyClick(s->field(), Qt::Key_Backspace);
    EXPECT_EQ(cleared, 1);
    focusInto(sink_);
    EXPECT_EQ(s->field()->text(), "");
    EXPECT_FALSE(s->quantity().has_value());
    auto* t = inWindow({.value = 4, .onChanged = [](double) {}});
    focusInto(t->field());
    t->field()->selectAll();
    QTest::keyClick(t->field(), Qt::Key_Backspace);
    focusInto(sink_);
    EXPECT_EQ(t->field()->text(), "4");  // the last quantity comes back
}

TEST_F(StepperTest, FormatterShapesTyping) {
    OrvikQuantityStepper s({.value = 0, .onChanged = [](double) {}, .decimals = 3});
    showWidgetAt(&s, 200);
    s.field()->setFocus();
    s.field()->setCursorPosition(1);
    QTest::keyClick(s.field(), Qt::Key_5);
    EXPECT_EQ(s.field()->text(), "5");  // not 05
    QTest::keyClicks(s.field(), ",");
    EXPECT_EQ(s.field()->text(), "5.");
    QTest::keyClicks(s.field(), ".1234");
    EXPECT_EQ(s.field()->text(), "5.123");  // second point and fourth digit refused
    QTest::keyClicks(s.field(), "-");
    EXPECT_EQ(s.field()->text(), "5.123");  // no negatives with min 0
}

TEST_F(StepperTest, OwnerValueRewritesTheField) {
    OrvikQuantityStepper s({.value = 3, .onChanged = [](double) {}});
    s.setValue(7);
    EXPECT_EQ(s.field()->text(), "7");
    EXPECT_EQ(s.field()->cursorPosition(), 1);
    s.setValue(std::nullopt);
    EXPECT_EQ(s.field()->text(), "");
}

TEST_F(StepperTest, ReadOnlyStepperButtonsStillWork) {
    int ups = 0;
    OrvikQuantityStepper s({.value = 2, .onIncrement = [&] { ++ups; }});
    showWidgetAt(&s, 200);
    EXPECT_TRUE(s.field()->isReadOnly());
    EXPECT_EQ(s.field()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(s.moreButton(), Qt::LeftButton);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(s.lessButton()->isInteractive());
}

TEST_F(StepperTest, BigButtonsFollowTheWidth) {
    OrvikQuantityStepper s({.value = 4, .onChanged = [](double) {}, .size = OrvikStepperSize::big});
    s.setAttribute(Qt::WA_DontShowOnScreen);
    s.show();
    s.resize(320, 64);
    QApplication::processEvents();
    EXPECT_EQ(s.bigLayout().buttonBox, 52);
    EXPECT_EQ(s.buttonDiameter(), 52);
    s.resize(400, 64);
    QApplication::processEvents();
    EXPECT_EQ(s.bigLayout().buttonBox, 64);
    EXPECT_EQ(s.buttonDiameter(), 64);
}

TEST(RollingFigureTest, RollsUpOrDownAndJumpsUnderReducedMotion) {
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikRollingFigure f("1,000", [](const QWidget*) { return OrvikTypographyTheme().px(14); });
    f.setText("1,200");
    EXPECT_TRUE(f.rising());
    EXPECT_EQ(f.previousText(), QString("1,000"));
    EXPECT_TRUE(f.isRolling());
    f.setText("900");
    EXPECT_FALSE(f.rising());
    f.setText("abc");
    EXPECT_TRUE(f.rising());  // not a number: rises
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isRolling(); }, 1000));
    OrvikThemeHost::global().setReducedMotion(true);
    f.setText("5");
    EXPECT_FALSE(f.isRolling());
    EXPECT_FALSE(f.previousText().has_value());
    OrvikThemeHost::global().setReducedMotion(false);
}

TEST(DesignKitGallery, QuantityStepper) {
    OrvikThemeHost::global().setReducedMotion(true);
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        auto* row1 = new QHBoxLayout;
        row1->addWidget(
            new OrvikQuantityStepper({.value = 0, .onChanged = [](double) {}, .size = OrvikStepperSize::pill}));
        row1->addWidget(
            new OrvikQuantityStepper({.value = 3, .onChanged = [](double) {}, .size = OrvikStepperSize::pill}));
        row1->addWidget(new OrvikQuantityStepper(
            {.value = 1, .onChanged = [](double) {}, .min = 1, .onRemove = [] {}, .size = OrvikStepperSize::compact}));
        row1->addWidget(new OrvikQuantityStepper(
            {.value = 2, .onChanged = [](double) {}, .size = OrvikStepperSize::inlineSize, .unit = QString("guests")}));
        row1->addStretch(1);
        col->addLayout(row1);
        col->addWidget(new OrvikQuantityStepper({.value = 12.5,
                                                 .onChanged = [](double) {},
                                                 .decimals = 3,
                                                 .size = OrvikStepperSize::row,
                                                 .unit = QString("kg"),
                                                 .highlighted = true,
                                                 .height = 56.0}));
        col->addWidget(new OrvikQuantityStepper({.value = 1234.5,
                                                 .onChanged = [](double) {},
                                                 .decimals = 3,
                                                 .size = OrvikStepperSize::big,
                                                 .caption = QString("packs of 12")}));
        return w;
    };
    expectDistinctShots(shootFamily("quantity-stepper", build, 420));
    expectDistinctShots(shootFamily("quantity-stepper", build, 420, "sw"));
    OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
