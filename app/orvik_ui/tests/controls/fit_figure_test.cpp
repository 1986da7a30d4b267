#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/typography.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;

namespace {

TEST(FitChoose, Table) {
    struct Case {
        double full;
        std::optional<double> shortW;
        double max;
        bool showShort, clipped;
        double scale;
    };
    const Case cases[] = {
        {100, 40, 120, false, false, 1},                      // fits
        {120, 40, 100, true, false, 1},                       // too wide: the short form, unscaled
        {120, std::nullopt, 100, false, false, 100.0 / 120},  // 20 % too wide: scaled
        {200, std::nullopt, 100, false, true, 0.75},          // past the floor: clipped
        {200, 120, 100, true, false, 100.0 / 120},            // short form scaled down
        {400, 200, 100, true, true, 0.75},                    // even the short form is clipped
        {200, 0, 100, false, true, 0.75},                     // a zero-width short form is ignored
    };
    for (const Case& c : cases) {
        const OrvikFitChoice r = orvikFitChoose(c.full, c.shortW, c.max);
        EXPECT_EQ(r.showShort, c.showShort) << c.full << " " << c.max;
        EXPECT_EQ(r.clipped, c.clipped) << c.full << " " << c.max;
        EXPECT_NEAR(r.scale, c.scale, 1e-12);
    }
    EXPECT_NEAR(orvikFitChoose(200, std::nullopt, 100).width, 100 / 0.75, 1e-9);
}

TEST(FitText, ShortFormAndTooltipFollowTheWidth) {
    auto* fit = new OrvikFitText("TSh 1,234,567", OrvikFontFace::outfitTabular().style(24), Qt::AlignLeft);
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    l->addWidget(fit);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(400, 60);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(fit->choice().shortened());
    EXPECT_TRUE(fit->full()->isVisible());
    window.resize(90, 60);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(fit->choice().showShort);
    EXPECT_TRUE(fit->shortForm()->isVisible());
    EXPECT_FALSE(fit->full()->isVisible());
    EXPECT_TRUE(fit->shortened());
    EXPECT_EQ(fit->accessibleName(), "TSh 1,234,567");
    EXPECT_EQ(fit->accessibleDescription(), "TSh 1,234,567");

    OrvikFitText small("950 items", OrvikFontFace::outfit().style(14));
    EXPECT_EQ(small.shortForm(), nullptr);
    EXPECT_EQ(small.minimumSizeHint().width(), 0);
}

}  // namespace
