#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::calm;
using namespace orvik_ui::compact;
using namespace orvik_ui::motion;

namespace {

TEST(CalmPillTest, CalmProportions) {
    const CtaPillOptions p = OrvikCalmPill::pillOptions({.busy = true, .tone = CtaTone::destructive});
    EXPECT_EQ(p.height, 64);
    EXPECT_EQ(p.padding, QMarginsF(28, 0, 8, 0));
    EXPECT_EQ(p.knobSize, 48);
    EXPECT_EQ(p.iconSize, 20);
    EXPECT_EQ(p.labelSize, 20);
    EXPECT_FALSE(p.detail.has_value());
    EXPECT_EQ(p.haptic, OrvikHaptic::tick);
    EXPECT_EQ(p.tone, CtaTone::destructive);
    EXPECT_TRUE(p.busy);
}

TEST(CalmPillTest, CentredAtBoundUnlessExpanded) {
    struct Case {
        const char* name;
        OrvikCalmPillOptions options;
        int parentWidth;
        int pillWidth;
    };
    const Case cases[] = {
        {"wide window, default bound", {}, 1000, 360},
        {"wide window, 480 bound", {.maxWidth = 480}, 1000, 480},
        {"narrower than the bound", {}, 300, 300},
        {"expanded spans the parent", {.expand = true}, 1000, 1000},
    };
    for (const Case& c : cases) {
        OrvikCalmPill pill("Continue", c.options);
        showWidgetAt(&pill, c.parentWidth);
        EXPECT_EQ(pill.height(), 64) << c.name;
        EXPECT_EQ(pill.pill()->width(), c.pillWidth) << c.name;
        EXPECT_EQ(pill.pill()->x(), (c.parentWidth - c.pillWidth) / 2) << c.name;
    }
}

TEST(CalmPillTest, TapsOnlyWhenEnabledAndIdle) {
    int taps = 0;
    OrvikCalmPill pill("Open till", {.onPressed = [&] { ++taps; }});
    showWidgetAt(&pill, 600);
    EXPECT_TRUE(pill.pill()->isTappable());
    QTest::mouseClick(pill.pill()->pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    OrvikCalmPill off("Open till");
    EXPECT_FALSE(off.pill()->isTappable());
    OrvikCalmPill busy("Open till", {.onPressed = [&] { ++taps; }, .busy = true});
    showWidgetAt(&busy, 600);
    EXPECT_FALSE(busy.pill()->isTappable());
    QTest::mouseClick(busy.pill()->pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(DesignKitGallery, CalmPill) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikCalmPill("Continue", {.onPressed = [] {}}));
        column->addWidget(new OrvikCalmPill("Delete shop", {.onPressed = [] {}, .tone = CtaTone::destructive}));
        column->addWidget(
            new OrvikCalmPill("Waiting", {.onPressed = [] {}, .busy = true, .tone = CtaTone::waiting, .expand = true}));
        return w;
    };
    expectDistinctShots(shootFamily("calm-pill", build, 520));
}

}  // namespace
