#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/grow_in.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pop.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/shake.hpp"
#include "motion/wash.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;
using namespace std::chrono_literals;

namespace {

// A window holding one view, shown offscreen, with the motion setting of the test.
struct Stage {
    QWidget window;
    OrvikMotionScope* scope;
    explicit Stage(QWidget* view, bool reduced = false) {
        scope = new OrvikMotionScope(reduced, view);
        (new QVBoxLayout(&window))->addWidget(scope);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(200, 120);
        window.show();
        QApplication::processEvents();
    }
};

QWidget* box() {
    auto* w = new QWidget;
    w->setMinimumSize(80, 40);
    return w;
}

TEST(MotionCurves, EasingsAndTheOvershootingPopCurve) {
    EXPECT_DOUBLE_EQ(easeOutCubic(0), 0);
    EXPECT_DOUBLE_EQ(easeOutCubic(1), 1);
    EXPECT_DOUBLE_EQ(easeOutCubic(0.5), 0.875);
    EXPECT_DOUBLE_EQ(easeInCubic(0.5), 0.125);
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, cubicBezierEase(0.3, 1.3, 0.5, 1.0, i / 100.0));
    EXPECT_GT(peak, 1.0);
    EXPECT_EQ(cubicBezierEase(0.3, 1.3, 0.5, 1.0, 1), 1);
    EXPECT_EQ(OrvikPop::popScale(0.85, 1), 1);
    EXPECT_EQ(OrvikPop::popScale(0.6, 0), 0.6);
}

TEST(MotionModal, DurationsUnderReducedMotion) {
    QWidget plain;
    EXPECT_EQ(OrvikModalMotion::duration(&plain), 200ms);
    EXPECT_EQ(OrvikModalMotion::duration(&plain, true), 300ms);
    auto* inner = new QWidget;
    OrvikMotionScope reduced(true, inner);
    EXPECT_EQ(OrvikModalMotion::duration(inner, true), 0ms);
    EXPECT_EQ(OrvikMotion::of(inner, 120ms), 0ms);
}

TEST(Pressable, WithoutHandlersShowsNothing) {
    auto* p = new OrvikPressable(box(), {.semanticLabel = QString("Tile")});
    Stage s(p);
    QTest::mousePress(p, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(p->pointerDown());
    EXPECT_EQ(p->pressValue(), 0);
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(p, &e);
    EXPECT_FALSE(p->highlightColor().has_value());
    EXPECT_FALSE(p->isInteractive());
    EXPECT_EQ(p->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(p->cursor().shape(), Qt::ArrowCursor);
}

TEST(Pressable, PressRunsForwardAndBackThenTaps) {
    int taps = 0;
    auto* p = new OrvikPressable(
        box(), {.onTap = [&] { ++taps; }, .pressColor = QColor(0, 0, 0, 40), .haptic = OrvikHaptic::tick});
    Stage s(p);
    const int haptics = OrvikFeedback::instance().hapticCount();
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(p->pointerDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->pressValue() >= 1; }, 1000));
    EXPECT_NEAR(p->currentScale(), 0.97, 1e-9);
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(OrvikFeedback::instance().hapticCount(), haptics + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->pressValue() <= 0; }, 1000));
    EXPECT_EQ(p->currentScale(), 1);
}

TEST(Pressable, ReducedMotionJumpsToTheEnds) {
    auto* p = new OrvikPressable(box(), {.onTap = [] {}, .pressColor = QColor(0, 0, 0, 40)});
    Stage s(p, true);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(p->pressValue(), 1);
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(p->pressValue(), 0);
}

TEST(Pressable, OnlyThePrimaryButtonAlonePresses) {
    auto* p = new OrvikPressable(box(), {.onTap = [] {}});
    Stage s(p, true);
    QTest::mousePress(p, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(p->pointerDown());
    EXPECT_EQ(p->pressValue(), 0);
    QTest::mouseRelease(p, Qt::RightButton, {}, QPoint(10, 10));
    QMouseEvent chord(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), p->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(p, &chord);
    EXPECT_FALSE(p->pointerDown());
}

TEST(Pressable, LongPressOnlyRunsOnLongPressAndATapRunsNothing) {
    int longs = 0;
    auto* p = new OrvikPressable(box(), {.onLongPress = [&] { ++longs; }});
    Stage s(p, true);
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(longs, 0);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(p->pressValue(), 1);  // a short press still shows feedback
    // Held down: the long press fires while the pointer is still down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return longs == 1; }, 3000));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(longs, 1);
}

TEST(Pressable, ScaleOneNeverScalesButStillWashes) {
    auto* p = new OrvikPressable(box(), {.onTap = [] {}, .pressedScale = 1, .pressColor = QColor(0, 0, 0, 40)});
    Stage s(p, true);
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(p->currentScale(), 1);
    EXPECT_EQ(p->pressValue(), 1);
    EXPECT_EQ(p->child()->graphicsEffect(), nullptr);
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST(Pressable, FocusAndHoverTintsAndKeyboardActivation) {
    int taps = 0;
    auto* p = new OrvikPressable(box(), {.onTap = [&] { ++taps; }, .haptic = OrvikHaptic::commit});
    Stage s(p);
    const QColor ink = compact(p).ink;
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(p, &e);
    ASSERT_TRUE(p->highlightColor().has_value());
    EXPECT_EQ(*p->highlightColor(), withAlpha(ink, 0.05));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(p, &in);
    EXPECT_EQ(*p->highlightColor(), withAlpha(ink, 0.08));
    QTest::keyClick(p, Qt::Key_Return);
    QTest::keyClick(p, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(OrvikFeedback::instance().lastHaptic(), OrvikHaptic::commit);
}

TEST(Shake, DisplacementTable) {
    EXPECT_EQ(OrvikShake::displacement(8, 0), 0);
    EXPECT_EQ(OrvikShake::displacement(8, 1), 0);
    EXPECT_NEAR(OrvikShake::displacement(8, 1.0 / 12), 8 * (11.0 / 12), 1e-9);  // first crest
    EXPECT_NEAR(OrvikShake::displacement(10, 0.5), 0, 1e-9);
    EXPECT_LT(OrvikShake::displacement(8, 0.25), 0);
}

TEST(Shake, ControllerDrivesOnlyItsAttachedView) {
    OrvikShakeController lonely;
    lonely.shake();  // nothing attached, nothing happens
    EXPECT_EQ(lonely.attached(), nullptr);

    OrvikShakeController first, second;
    auto* shake = new OrvikShake(&first, box(), 8, 300ms);
    Stage s(shake);
    EXPECT_EQ(first.attached(), shake);
    shake->rebuild(&second, 8, 300ms);
    EXPECT_EQ(first.attached(), nullptr);
    EXPECT_EQ(second.attached(), shake);
    first.shake();
    QTest::qWait(40);
    EXPECT_EQ(shake->child()->x(), 0);
    second.shake();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shake->child()->x() != 0; }, 500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shake->offset() == 0 && shake->child()->x() == 0; }, 1000));
}

TEST(Shake, ReducedMotionDoesNotMove) {
    OrvikShakeController c;
    auto* shake = new OrvikShake(&c, box());
    Stage s(shake, true);
    c.shake();
    QTest::qWait(60);
    EXPECT_EQ(shake->offset(), 0);
    EXPECT_EQ(shake->child()->x(), 0);
}

TEST(Shake, DisposalDetaches) {
    OrvikShakeController c;
    {
        OrvikShake shake(&c, box());
        EXPECT_EQ(c.attached(), &shake);
    }
    EXPECT_EQ(c.attached(), nullptr);
    c.shake();
}

TEST(Pop, ChangesPopUnlessEqualOrRefused) {
    auto* pop = new OrvikPop(
        box(), 1,
        {.when = [](const QVariant& a, const QVariant& b) { return b.toInt() > a.toInt(); }, .duration = 120ms});
    Stage s(pop);
    EXPECT_EQ(pop->scale(), 1);
    pop->setValue(1);
    pop->setValue(0);  // refused by `when`
    QTest::qWait(30);
    EXPECT_EQ(pop->scale(), 1);
    pop->setValue(2);
    EXPECT_EQ(pop->startScale(), 0.85);
    EXPECT_LT(pop->scale(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->scale() == 1; }, 1000));
}

TEST(Pop, PopOnShowStartsSmallerAndReducedMotionNeverPops) {
    auto* pop = new OrvikPop(box(), 0, {.popOnShow = true, .duration = 120ms});
    Stage s(pop);
    EXPECT_EQ(pop->startScale(), 0.6);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->scale() == 1; }, 1000));

    auto* still = new OrvikPop(box(), 0, {.popOnShow = true, .duration = 120ms});
    Stage r(still, true);
    still->setValue(5);
    EXPECT_EQ(still->scale(), 1);
    EXPECT_EQ(still->startScale(), 1);
}

TEST(Wash, WashesOnChangeOnly) {
    auto* wash = new OrvikWash(box(), "a", 200ms, 12);
    Stage s(wash);
    EXPECT_EQ(wash->washValue(), 0);  // the first appearance does not wash
    wash->setValue("a");
    EXPECT_EQ(wash->washValue(), 0);
    wash->setValue("b");
    EXPECT_GT(wash->washValue(), 0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wash->washValue() == 0; }, 1000));
    const OrvikCompactTokens& t = compact(wash);
    EXPECT_EQ(wash->washColor(), withAlpha(lerpColor(t.sunken, t.ink, 0.05), 1));

    auto* still = new OrvikWash(box(), 1);
    Stage r(still, true);
    still->setValue(2);
    EXPECT_EQ(still->washValue(), 0);
}

TEST(GrowIn, StaggerTable) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 30}, {2, 60}, {3, 90}, {4, 120}, {7, 120}};
    for (auto [i, ms] : cases) EXPECT_EQ(OrvikGrowIn::staggered(i).count(), ms) << i;
}

TEST(GrowIn, ScaleWaitsForTheDelayAndKeepsAFloor) {
    const double d = 120.0 / 420.0;
    EXPECT_DOUBLE_EQ(OrvikGrowIn::growScale(0, d), 0.001);
    EXPECT_DOUBLE_EQ(OrvikGrowIn::growScale(d, d), 0.001);
    EXPECT_NEAR(OrvikGrowIn::growScale(d + (1 - d) / 2, d), 0.875, 1e-9);
    EXPECT_EQ(OrvikGrowIn::growScale(1, d), 1);
}

TEST(GrowIn, PlaysOnShowAndOnTurningTrueButNotUnderReducedMotion) {
    auto* idle = new OrvikGrowIn(box(), false, 60ms);
    Stage a(idle);
    EXPECT_EQ(idle->runDuration(), 360);
    EXPECT_EQ(idle->verticalScale(), 1);  // never played: full size
    idle->setPlay(true);
    EXPECT_LT(idle->verticalScale(), 0.01);
    EXPECT_TRUE(QTest::qWaitFor([&] { return idle->verticalScale() == 1; }, 1500));

    auto* reduced = new OrvikGrowIn(box(), true);
    Stage b(reduced, true);
    EXPECT_EQ(reduced->verticalScale(), 1);
}

}  // namespace

#include "motion/page_transition.hpp"

#include <QGraphicsOpacityEffect>

namespace {

TEST(FadePageTransition, OpacityCurves) {
    EXPECT_EQ(OrvikFadePageTransitionsBuilder::duration(), 150ms);
    EXPECT_DOUBLE_EQ(OrvikFadePageTransitionsBuilder::opacityAt(0.5, true), 0.875);
    EXPECT_DOUBLE_EQ(OrvikFadePageTransitionsBuilder::opacityAt(0.5, false), 0.125);
    EXPECT_EQ(OrvikFadePageTransitionsBuilder::opacityAt(1, true), 1);
}

TEST(FadePageTransition, PushFadesInAndReducedMotionShowsAtOnce) {
    auto* page = box();
    Stage s(page);
    bool done = false;
    EXPECT_TRUE(OrvikFadePageTransitionsBuilder::run(page, true, [&] { done = true; }));
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(effect->opacity(), 0.5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 1000));
    EXPECT_EQ(page->graphicsEffect(), nullptr);  // fully opaque, drawn plainly

    auto* still = box();
    Stage r(still, true);
    bool finished = false;
    EXPECT_FALSE(OrvikFadePageTransitionsBuilder::run(still, true, [&] { finished = true; }));
    EXPECT_TRUE(finished);
    EXPECT_EQ(still->graphicsEffect(), nullptr);
}

}  // namespace

namespace {

TEST(MotionModal, CardFadeAndScale) {
    // Opening: the fade is done at 60 % of the time, the scale runs the whole way.
    EXPECT_EQ(OrvikModalMotion::cardOpacity(0, true), 0);
    EXPECT_EQ(OrvikModalMotion::cardOpacity(0.6, true), 1);
    EXPECT_DOUBLE_EQ(OrvikModalMotion::cardOpacity(0.3, true), 0.875);
    EXPECT_DOUBLE_EQ(OrvikModalMotion::cardScale(0, true), 0.96);
    EXPECT_DOUBLE_EQ(OrvikModalMotion::cardScale(1, true), 1);
    // Closing (t falls from 1): nothing shows below a quarter of the time.
    EXPECT_EQ(OrvikModalMotion::cardOpacity(0.25, false), 0);
    EXPECT_EQ(OrvikModalMotion::cardOpacity(1, false), 1);
    EXPECT_DOUBLE_EQ(OrvikModalMotion::cardScale(0.2, false), 0.96);
    EXPECT_NEAR(OrvikModalMotion::cardOpacity(0.625, false), 0.125, 1e-12);
}

}  // namespace
