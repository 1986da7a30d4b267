#include "compact/line_text.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/done_tick.hpp"
#include "motion/edge_fade.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/ticker_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;

namespace {

TEST(CtaPillTest, ToneColoursOnBothSets) {
    for (bool dark : {false, true}) {
        const OrvikCompactTokens& t = dark ? OrvikCompactTokens::dark() : OrvikCompactTokens::light();
        const QColor white(Qt::white);
        struct Case {
            CtaTone tone;
            QColor fill, label, knob, glyph;
        };
        const Case cases[] = {
            {CtaTone::primary, t.fill(), t.onFill(), t.onFill(), t.fill()},
            {CtaTone::accent, t.accent, white, white, t.accentInk},
            {CtaTone::secondary, t.surface, t.ink, t.sunken, t.ink},
            {CtaTone::outlined, Qt::transparent, t.ink, t.sunken, t.ink},
            {CtaTone::destructive, t.bad, white, white, t.bad},
            {CtaTone::waiting, dark ? t.inkSoft : t.inkFaint, dark ? t.canvas : white, dark ? t.canvas : white,
             dark ? t.inkSoft : t.ink},
        };
        for (const Case& c : cases) {
            const CtaColors got = ctaColors(c.tone, t, dark);
            EXPECT_EQ(got.fill, c.fill) << toString(c.tone).toStdString() << dark;
            EXPECT_EQ(got.label, c.label) << toString(c.tone).toStdString();
            EXPECT_EQ(got.knob, c.knob) << toString(c.tone).toStdString();
            EXPECT_EQ(got.glyph, c.glyph) << toString(c.tone).toStdString();
            EXPECT_EQ(got.border.has_value(), c.tone == CtaTone::outlined);
        }
    }
    EXPECT_EQ(toString(CtaTone::destructive), "CtaTone.destructive");
    // The waiting rows follow the theme's brightness, not the token set.
    const auto& light = OrvikCompactTokens::light();
    EXPECT_EQ(ctaColors(CtaTone::waiting, light, true).fill, light.inkSoft);
}

TEST(CtaPillTest, EnabledBusyAndOpacity) {
    OrvikFeedback& fb = OrvikFeedback::instance();
    int presses = 0;
    {
        CtaPill pill("Charge", [&] { ++presses; }, {.haptic = OrvikHaptic::commit});
        showWidgetAt(&pill, 320);
        const int before = fb.hapticCount();
        QTest::mouseClick(pill.pressable(), Qt::LeftButton);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(fb.hapticCount(), before + 1);
        EXPECT_EQ(fb.lastHaptic(), OrvikHaptic::commit);
        EXPECT_EQ(pill.opacity(), 1.0);
        EXPECT_EQ(pill.glyph()->content()->objectName(), "cta.icon");
    }
    {
        CtaPill dead("Charge", nullptr);
        showWidgetAt(&dead, 320);
        const int before = fb.hapticCount();
        QTest::mouseClick(dead.pressable(), Qt::LeftButton);
        EXPECT_EQ(fb.hapticCount(), before);
        EXPECT_EQ(dead.opacity(), 0.5);
        EXPECT_FALSE(dead.isTappable());
        CtaPill waiting("Waiting for card", nullptr, {.tone = CtaTone::waiting});
        EXPECT_EQ(waiting.opacity(), 1.0);
        EXPECT_FALSE(waiting.pressable()->isInteractive());
    }
    {
        CtaPill busy("Charge", [&] { ++presses; }, {.busy = true});
        showWidgetAt(&busy, 320);
        QTest::mouseClick(busy.pressable(), Qt::LeftButton);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(busy.opacity(), 1.0);
        EXPECT_EQ(busy.glyph()->content()->objectName(), "cta.busy");
    }
}

TEST(CtaPillTest, GlyphFollowsTheTheme) {
    OrvikThemeHost& host = OrvikThemeHost::global();
    CtaPill pill("Charge", [] {});
    EXPECT_EQ(pill.glyph()->color(), OrvikCompactTokens::light().fill());
    host.setDark(true);
    EXPECT_EQ(pill.glyph()->color(), OrvikCompactTokens::dark().fill());
    EXPECT_EQ(pill.glyph()->content()->objectName(), "cta.icon");
    host.setDark(false);
}

TEST(CtaPillTest, KnobAndLabelSizes) {
    CtaPill pill("Continue", [] {});
    EXPECT_EQ(pill.knobDiameter(), 42);
    EXPECT_EQ(pill.height(), 56);
    CtaPill custom("Continue", [] {}, {.height = 48, .knobSize = 30.0});
    EXPECT_EQ(custom.knobDiameter(), 30);
    const QString longLabel = "Save the changes to this supplier and go back to the list";
    CtaPill fitted(longLabel, [] {}, {.labelSize = 16.0});
    showWidgetAt(&fitted, 220);
    EXPECT_LT(fitted.labelView()->shownScale(), 1.0);
    EXPECT_EQ(fitted.labelView()->shownText(), longLabel);
    CtaPill cut(longLabel, [] {});
    showWidgetAt(&cut, 220);
    EXPECT_EQ(cut.labelView()->shownScale(), 1.0);
    EXPECT_TRUE(cut.labelView()->shownText().endsWith(QString::fromUtf8("…")));
}

TEST(CtaPillTest, DetailPlacement) {
    CtaPill none("Pay", [] {}, {.detailAfterLabel = true});
    EXPECT_EQ(none.detailView(), nullptr);
    CtaPill before("Pay", [] {}, {.detail = QString("TSh 12,000")});
    ASSERT_NE(before.detailView(), nullptr);
    showWidgetAt(&before, 320);
    EXPECT_GT(before.detailView()->x(), before.labelView()->x() + before.labelView()->width());
    CtaPill after("Pay", [] {}, {.detail = QString("TSh 12,000"), .detailAfterLabel = true});
    showWidgetAt(&after, 320);
    EXPECT_EQ(after.detailView()->style().size, orvikType(&after).px(13).size);
}

TEST(KnobGlyphTest, ShowsOneChildAndCrossFades) {
    OrvikThemeHost::global().setReducedMotion(true);
    OrvikKnobGlyph glyph(0xE049, Qt::black, 18);
    EXPECT_EQ(glyph.content()->objectName(), "cta.icon");
    glyph.setState(true, false);
    EXPECT_EQ(glyph.content()->objectName(), "cta.busy");
    glyph.setState(true, true);  // done wins over busy
    EXPECT_EQ(glyph.content()->objectName(), "cta.done");
    EXPECT_EQ(glyph.findChildren<QWidget*>().size(), 1);
    auto* tick = qobject_cast<OrvikDoneTick*>(glyph.content());
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->hasDisc());
    EXPECT_DOUBLE_EQ(tick->strokeWidth(), 2.2);
    OrvikThemeHost::global().setReducedMotion(false);
}

TEST(DoneTickTest, StrokeDiscAndTick) {
    EXPECT_NEAR(OrvikDoneTick::resolvedStroke(60, std::nullopt), 60.0 / 18, 1e-9);
    EXPECT_EQ(OrvikDoneTick::resolvedStroke(24, std::nullopt), 2);
    EXPECT_EQ(OrvikDoneTick::resolvedStroke(24, 2.2), 2.2);
    // The disc overshoots before settling at half the side.
    EXPECT_EQ(OrvikDoneTick::discRadius(0, 60), 0);
    double peak = 0;
    for (double t = 0; t <= 1; t += 0.01) peak = std::max(peak, OrvikDoneTick::discRadius(t, 60));
    EXPECT_GT(peak, 30);
    EXPECT_NEAR(OrvikDoneTick::discRadius(2.0 / 3.0, 60), 30, 1e-6);
    EXPECT_NEAR(OrvikDoneTick::discRadius(1, 60), 30, 1e-6);
    // The tick draws from 250 ms to 450 ms.
    EXPECT_EQ(OrvikDoneTick::tickProgress(250.0 / 450.0), 0);
    EXPECT_NEAR(OrvikDoneTick::tickProgress(350.0 / 450.0), 0.5, 1e-9);
    EXPECT_EQ(OrvikDoneTick::tickProgress(1), 1);
    const auto withDisc = OrvikDoneTick::tickPoints(100, true);
    const auto bare = OrvikDoneTick::tickPoints(100, false);
    EXPECT_NEAR(withDisc[0].x(), 28, 1e-9);
    EXPECT_NEAR(bare[0].x(), 12, 1e-9);
    EXPECT_GT(bare[2].x() - bare[0].x(), withDisc[2].x() - withDisc[0].x());  // the bare tick is larger
    EXPECT_NEAR(withDisc[1].y(), 28 + 0.88 * 44, 1e-9);
}

TEST(DoneTickTest, PlaysOnceOrJumpsUnderReducedMotion) {
    OrvikThemeHost::global().setReducedMotion(true);
    {
        OrvikDoneTick tick(60, QColor(Qt::blue), Qt::white);
        tick.setAttribute(Qt::WA_DontShowOnScreen);
        tick.show();
        EXPECT_EQ(tick.progress(), 1);
    }
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikDoneTick tick(60, QColor(Qt::blue), Qt::white);
    tick.setAttribute(Qt::WA_DontShowOnScreen);
    tick.show();
    EXPECT_LT(tick.progress(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tick.progress() >= 1; }, 2000));
    tick.hide();
    tick.show();  // a second appearance does not replay
    EXPECT_EQ(tick.progress(), 1);
}

TEST(EdgeFadeTest, BandPlacement) {
    struct Case {
        OrvikAxisDirection edge;
        QRect want;
    };
    const Case cases[] = {{OrvikAxisDirection::right, QRect(156, 0, 44, 100)},
                          {OrvikAxisDirection::left, QRect(0, 0, 44, 100)},
                          {OrvikAxisDirection::up, QRect(0, 0, 200, 44)},
                          {OrvikAxisDirection::down, QRect(0, 56, 200, 44)}};
    for (const Case& c : cases) {
        OrvikEdgeFade fade(new QLabel("content"), Qt::white, c.edge, 44);
        fade.resize(200, 100);
        fade.setAttribute(Qt::WA_DontShowOnScreen);
        fade.show();
        EXPECT_EQ(fade.bandRect(), c.want);
        EXPECT_EQ(fade.child()->geometry(), QRect(0, 0, 200, 100));
    }
    OrvikEdgeFade hidden(new QLabel("content"), Qt::white, OrvikAxisDirection::right, 44, false);
    hidden.resize(200, 100);
    EXPECT_TRUE(hidden.bandRect().isEmpty());
}

TEST(DesignKitGallery, CtaPill) {
    OrvikThemeHost::global().setReducedMotion(true);  // still frames for the picture
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new CtaPill("Charge", [] {}, {.detail = QString("TSh 12,500")}));
        col->addWidget(new CtaPill("Saving", [] {}, {.busy = true, .tone = CtaTone::secondary}));
        col->addWidget(new CtaPill("Continue", [] {}, {.tone = CtaTone::outlined}));
        col->addWidget(new CtaPill("Waiting for payment", nullptr, {.tone = CtaTone::waiting}));
        col->addWidget(new CtaPill("Delete supplier", [] {}, {.icon = 0xE18E, .tone = CtaTone::destructive}));
        col->addWidget(new CtaPill("Disabled", nullptr));
        auto* row = new QHBoxLayout;
        row->addWidget(new OrvikDoneTick(60, compact(w).accent, Qt::white));
        row->addWidget(new OrvikKnobGlyph(0xE049, compact(w).ink, 24, false, true));
        row->addStretch(1);
        col->addLayout(row);
        return w;
    };
    expectDistinctShots(shootFamily("cta-pill", build, 380));
    OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
