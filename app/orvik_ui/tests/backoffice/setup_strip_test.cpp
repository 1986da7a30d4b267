#include "backoffice/progress_bar.hpp"
#include "backoffice/setup_strip.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::foundation;

namespace {

TEST(ProgressBarTest, ClampsValue) {
    struct Case {
        double value, shown;
    };
    for (const Case& c : {Case{1.5, 1.0}, Case{-0.2, 0.0}, Case{0.5, 0.5}, Case{std::nan(""), 0.0}}) {
        OrvikProgressBar bar(c.value);
        EXPECT_DOUBLE_EQ(bar.shownValue(), c.shown) << c.value;
    }
    OrvikProgressBar plain(0.3);
    EXPECT_EQ(plain.fillColor(), compact(&plain).good);
    EXPECT_EQ(plain.height(), 6);
    OrvikProgressBar tinted(0.3, 4, QColor(Qt::red));
    EXPECT_EQ(tinted.fillColor(), QColor(Qt::red));
    // A full bar paints its fill colour at the right end; an empty one only the track.
    for (double v : {1.5, -0.2}) {
        OrvikProgressBar bar(v, 6);
        bar.resize(100, 6);
        const QImage img = bar.grab().toImage();
        const QColor right = img.pixelColor(95, 3);
        EXPECT_EQ(right == bar.fillColor(), v > 1) << v;
    }
}

TEST(TodoPillTest, ColoursPerThemeAndTap) {
    int taps = 0;
    OrvikTodoPill primary(
        {.label = "Add products", .detail = QString("Your first items"), .primary = true, .onTap = [&] { ++taps; }});
    const OrvikCompactTokens& light = OrvikCompactTokens::light();
    EXPECT_EQ(primary.fillColor(), light.fill());
    EXPECT_EQ(primary.labelColor(), light.onFill());
    primary.resize(primary.sizeHint());
    QTest::mouseClick(&primary, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(primary.height(), 48);

    OrvikThemeHost::global().setDark(true);
    const OrvikCompactTokens& dark = OrvikCompactTokens::dark();
    EXPECT_EQ(primary.fillColor(), QColor(Qt::white));
    EXPECT_EQ(primary.labelColor(), dark.canvas);
    EXPECT_EQ(primary.buttonColor(), dark.canvas);
    EXPECT_EQ(primary.arrowColor(), QColor(Qt::white));
    OrvikThemeHost::global().setDark(false);

    OrvikTodoPill plain({.label = "Printer", .onTap = [] {}});
    EXPECT_EQ(plain.fillColor(), light.sunken);
    EXPECT_EQ(plain.buttonColor(), light.surface);
    EXPECT_LT(plain.sizeHint().width(), primary.sizeHint().width());
}

TEST(SetupStripTest, StepsAreCutOffAndPillsKeepTheirSize) {
    QStringList many;
    for (int i = 0; i < 12; ++i) many << QString("Finished step %1").arg(i);
    auto* pill = new OrvikTodoPill({.label = "Add staff", .primary = true, .onTap = [] {}});
    OrvikSetupStrip strip(
        {.title = "Set up your shop", .countText = "3 of 6 done", .progress = 0.5, .doneSteps = many, .todo = {pill}});
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    strip.resize(900, 72);
    strip.show();
    QApplication::processEvents();
    EXPECT_EQ(pill->width(), pill->sizeHint().width());
    EXPECT_EQ(pill->geometry().right(), 900 - 12 - 1);
    EXPECT_LT(strip.stepsArea()->width(), 900);
    EXPECT_GT(strip.stepsArea()->childrenRect().width(), strip.stepsArea()->width()) << "cut off, not squeezed";
    EXPECT_DOUBLE_EQ(strip.progressBar()->shownValue(), 0.5);

    auto* lone = new OrvikTodoPill({.label = "Add staff", .onTap = [] {}});
    OrvikSetupStrip none({.title = "Set up", .countText = "0 of 6 done", .todo = {lone}});
    none.setAttribute(Qt::WA_DontShowOnScreen);
    none.resize(700, 72);
    none.show();
    QApplication::processEvents();
    EXPECT_EQ(lone->geometry().right(), 700 - 12 - 1) << "the pills stay at the right end";
}

TEST(DesignKitGallery, SetupStrip) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikSetupStrip(
            {.title = "Set up your shop",
             .countText = "2 of 6 done",
             .progress = 2 / 6.0,
             .doneSteps = {"Shop details", "Currency"},
             .todo = {
                 new OrvikTodoPill(
                     {.label = "Add products", .detail = QString("Start selling"), .primary = true, .onTap = [] {}}),
                 new OrvikTodoPill({.label = "Printer", .onTap = [] {}})}}));
        column->addWidget(new OrvikTodoPill({.label = "Add products",
                                             .detail = QString("Start selling"),
                                             .primary = true,
                                             .onTap = [] {},
                                             .expand = true}));
        return w;
    };
    expectDistinctShots(shootFamily("setup-strip", build, 900));
}

}  // namespace
