#include "orvik_ui/calm/calm_background.hpp"
#include "orvik_ui/calm/calm_page.hpp"
#include "calm/step_dots.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

QWidget* label(const QString& name) {
    auto* w = new QPushButton(name);
    w->setObjectName(name);
    return w;
}

TEST(CalmPageTest, ActionsPinnedByWindowSize) {
    struct Case {
        bool compact;
        double w, h, scale;
        bool pinned;
    };
    const Case cases[] = {
        {true, 500, 900, 1, true},     {false, 1200, 650, 1, true}, {false, 1200, 800, 1, false},
        {false, 1200, 800, 1.2, true}, {false, 1000, 900, 1, true}, {false, 1024, 700, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvikCalmActionsPinned(c.compact, c.w, c.h, c.scale), c.pinned)
            << c.w << "x" << c.h << "@" << c.scale;
}

TEST(CalmPageTest, ToneValuesAndNames) {
    EXPECT_EQ(toString(OrvikCalmTone::celadon), "OrvikCalmTone.celadon");
    EXPECT_EQ(valuesOf(OrvikCalmTone::sand).light, OrvikCompactTokens::light().canvas);
    EXPECT_EQ(valuesOf(OrvikCalmTone::sand).dark, OrvikCompactTokens::dark().canvas);
    EXPECT_EQ(valuesOf(OrvikCalmTone::mint).centre, QPointF(0, 0));
    EXPECT_EQ(valuesOf(OrvikCalmTone::stone).centre, QPointF(-0.8, 0.9));
    const QColor base = QColor::fromRgba(0xFF101820);
    EXPECT_EQ(OrvikCalmBackground::highlightOf(base, true), lerpColor(base, Qt::white, 0.035));
}

TEST(CalmPageTest, WideTallWindowShowsActionsInline) {
    OrvikCalmPage page({.brand = label("brand"),
                        .topEnd = label("lang"),
                        .title = QString("Welcome"),
                        .children = {label("body")},
                        .primary = label("go"),
                        .below = {label("later")}});
    showWidgetAt(&page, 1200, 800);
    EXPECT_FALSE(page.actionsPinned());
    EXPECT_TRUE(page.contentColumn()->isAncestorOf(page.actionGroup()));
    // topEnd leaves the corner row and floats at the top right.
    QWidget* lang = page.findChild<QWidget*>("lang");
    EXPECT_EQ(lang->geometry().top(), 22);
    EXPECT_EQ(lang->geometry().right() + 1, 1200 - 32);
    EXPECT_EQ(page.findChild<QWidget*>("calm.title")->objectName(), "calm.title");

    showWidgetAt(&page, 1200, 650);
    EXPECT_TRUE(page.actionsPinned());
    EXPECT_FALSE(page.contentColumn()->isAncestorOf(page.actionGroup()));
    EXPECT_FALSE(page.scrollArea()->isAncestorOf(page.actionGroup()));
}

TEST(CalmPageTest, CompactPinsAndContentIsCentredAtReadableWidth) {
    OrvikCalmPage page({.children = {label("body")}, .primary = label("go"), .contentWidth = 480});
    showWidgetAt(&page, 420, 800);
    EXPECT_TRUE(page.actionsPinned());
    EXPECT_EQ(page.contentColumn()->width(), 420 - 40);
    showWidgetAt(&page, 1300, 900);
    EXPECT_FALSE(page.actionsPinned());
    EXPECT_EQ(page.contentColumn()->width(), 480);
    EXPECT_NEAR(page.contentColumn()->geometry().center().x(), page.scrollArea()->viewport()->width() / 2, 1);
    // A short column sits a little above the middle.
    const QRect col = page.contentColumn()->geometry();
    const int above = col.top(), belowGap = page.scrollArea()->widget()->height() - col.bottom();
    EXPECT_LT(above, belowGap);
}

TEST(CalmPageTest, StepIndicatorChoice) {
    OrvikCalmPage onlyCount({.stepCount = 3});
    EXPECT_EQ(onlyCount.stepIndicator(), nullptr);
    OrvikCalmPage onlyIndex({.stepIndex = 1});
    EXPECT_EQ(onlyIndex.stepIndicator(), nullptr);
    OrvikCalmPage dots({.stepCount = 3, .stepIndex = 1});
    ASSERT_NE(dots.stepIndicator(), nullptr);
    EXPECT_EQ(dots.stepIndicator()->accessibleName(), "2 / 3");
    QWidget* custom = label("progress");
    OrvikCalmPage progress({.stepCount = 3, .stepIndex = 1, .progress = custom});
    EXPECT_EQ(progress.stepIndicator(), custom);
}

TEST(CalmPageTest, GivenBackgroundReplacesTheWash) {
    OrvikCalmPage toned({.tone = OrvikCalmTone::mint});
    EXPECT_NE(toned.findChild<OrvikCalmBackground*>("calm.background"), nullptr);
    OrvikCalmPage bare({.background = new QWidget});
    EXPECT_EQ(bare.findChild<OrvikCalmBackground*>(), nullptr);
    showWidgetAt(&bare, 400, 300);
    QImage img(bare.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    bare.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(img.pixel(5, 5)), 0) << "the page itself is transparent";
}

TEST(CalmPageTest, HeadingGapsOnlyBetweenHeadingAndChildren) {
    // Without a heading the children start the column; a lone heading has no trailing gap.
    OrvikCalmPage noHeading({.children = {label("body")}});
    showWidgetAt(&noHeading, 420, 600);
    EXPECT_EQ(noHeading.heading(), nullptr);
    EXPECT_EQ(noHeading.findChild<QWidget*>("body")->y(), 0);
    OrvikCalmPage onlyHeading({.title = QString("Hello")});
    showWidgetAt(&onlyHeading, 420, 600);
    EXPECT_EQ(onlyHeading.contentColumn()->height(), onlyHeading.heading()->height());
    OrvikCalmPage both({.title = QString("Hello"), .children = {label("body")}});
    showWidgetAt(&both, 420, 600);
    EXPECT_EQ(both.findChild<QWidget*>("body")->y(), both.heading()->height() + 24);
}

TEST(CalmPageTest, BelowWithoutPrimaryKeepsItsGap) {
    OrvikCalmPage page({.below = {label("skip")}});
    showWidgetAt(&page, 420, 600);
    EXPECT_EQ(page.findChild<QWidget*>("skip")->y(), 4);
    showWidgetAt(&page, 1200, 800);
    EXPECT_EQ(page.findChild<QWidget*>("skip")->y(), 10)
        << page.actionGroup()->height() << " " << page.actionGroup()->sizeHint().height() << " "
        << page.contentColumn()->height();
}

TEST(CalmPageTest, TitleChangeCrossFades) {
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikCalmPage page({.title = QString("One"), .children = {label("a")}});
    showWidgetAt(&page, 420, 600);
    EXPECT_EQ(page.scrollArea()->objectName(), "calm.step.One");
    page.setStep(QString("One"), QString("New subtitle"), {label("b")});
    EXPECT_EQ(page.stepFade(), 1.0) << "same title: no cross-fade";
    page.setStep(QString("Two"), std::nullopt, {label("c")});
    EXPECT_LT(page.stepFade(), 1.0);
    EXPECT_EQ(page.scrollArea()->objectName(), "calm.step.Two");
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.stepFade() == 1.0; }, 2000));
    OrvikThemeHost::global().setReducedMotion(true);
    page.setStep(QString("Three"), std::nullopt, {label("d")});
    EXPECT_EQ(page.stepFade(), 1.0);
    OrvikThemeHost::global().setReducedMotion(false);
}

TEST(StepDotsTest, WidthsColoursAndMotion) {
    OrvikThemeHost::global().setReducedMotion(true);
    OrvikStepDots dots(3, 0);
    EXPECT_EQ(dots.accessibleName(), "1 / 3");
    EXPECT_EQ(dots.barWidth(0), 32);
    EXPECT_EQ(dots.barWidth(1), 8);
    EXPECT_EQ(dots.barColor(0), compact(&dots).accent);
    EXPECT_EQ(dots.barColor(2), compact(&dots).inkFaint);
    EXPECT_EQ(dots.sizeHint(), QSize(32 + 8 + 8 + 20, 8));
    ASSERT_NE(dots.findChild<QWidget*>("calm.stepDot.2"), nullptr);
    dots.setIndex(2);
    EXPECT_EQ(dots.barWidth(2), 32);  // at once under reduced motion
    EXPECT_EQ(dots.barWidth(0), 8);
    EXPECT_EQ(dots.accessibleName(), "3 / 3");
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikStepDots outside(3, 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(outside.barWidth(i), 8);
}

TEST(DesignKitGallery, CalmPage) {
    QImage shots[2];
    for (int dark = 0; dark < 2; ++dark) {
        OrvikThemeHost::global().setDark(dark == 1);
        auto* sub = new QPushButton("Continue");
        OrvikCalmPage page({.tone = OrvikCalmTone::sage,
                            .brand = label("Orvik"),
                            .title = QString("Set up your shop"),
                            .subtitle = QString("A few questions and you are ready to sell."),
                            .children = {label("Shop name field")},
                            .primary = sub,
                            .stepCount = 4,
                            .stepIndex = 1});
        showWidgetAt(&page, 900, 600);
        const QImage img = page.grab().toImage();
        QDir().mkpath(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR));
        const QString path = QStringLiteral(ORVIK_UI_ARTIFACTS_DIR "/calm-page-") + (dark ? "dark" : "light") + ".png";
        EXPECT_TRUE(img.save(path));
        EXPECT_NE(img.pixel(450, 300), img.pixel(5, 595)) << "a radial wash, not a flat fill";
        shots[dark] = img;
    }
    EXPECT_NE(shots[0], shots[1]);
    OrvikThemeHost::global().setDark(false);
}

}  // namespace
