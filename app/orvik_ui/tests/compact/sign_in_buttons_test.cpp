#include "orvik_ui/charts/bar_chart_card.hpp"
#include "compact/sign_in_buttons.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::charts;
using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

TEST(AppleLogoTest, PathAndScale) {
    const QPainterPath& p = OrvikAppleLogoPainter::path();
    const QRectF box = p.boundingRect();
    EXPECT_GT(box.left(), 0);
    EXPECT_LT(box.right(), 24);
    EXPECT_GT(box.top(), -0.5);
    EXPECT_LT(box.bottom(), 24.01);  // the contours close within 0.001
    EXPECT_EQ(OrvikAppleLogoPainter::scaleFor(QSizeF(36, 18)), 18.0 / 24);
    // Painted into a 36 by 18 box from the top-left corner: nothing right of 18.
    QImage img(36, 18, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    OrvikAppleLogoPainter(Qt::black).paint(painter, QSizeF(36, 18));
    painter.end();
    int inked = 0, beyond = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 36; ++x)
            if (qAlpha(img.pixel(x, y)) > 0) (x >= 19 ? beyond : inked)++;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(beyond, 0);
    EXPECT_TRUE(OrvikAppleLogoPainter(Qt::white).shouldRepaint(OrvikAppleLogoPainter(Qt::black)));
    EXPECT_FALSE(OrvikAppleLogoPainter(Qt::white).shouldRepaint(OrvikAppleLogoPainter(Qt::white)));
}

TEST(SignInButtonTest, EnabledBusyAndColours) {
    int presses = 0;
    OrvikAppleButton apple("Continue with Apple", [&] { ++presses; });
    apple.setAttribute(Qt::WA_DontShowOnScreen);
    apple.resize(320, 52);
    apple.show();
    QApplication::processEvents();
    QTest::mouseClick(apple.pressable(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(apple.height(), 52);
    EXPECT_EQ(apple.fillColor(), QColor(Qt::black));
    EXPECT_EQ(apple.labelColor(), QColor(Qt::white));
    OrvikGoogleButton none("Continue with Google", nullptr);
    EXPECT_EQ(none.opacity(), 0.5);
    EXPECT_FALSE(none.property("orvikEnabled").toBool());
    OrvikGoogleButton busy(
        "Continue with Google", [&] { ++presses; }, true);
    EXPECT_EQ(busy.opacity(), 1.0);
    EXPECT_FALSE(busy.pressable()->isInteractive());
    EXPECT_FALSE(busy.property("orvikEnabled").toBool());
    EXPECT_EQ(busy.accessibleName(), "Continue with Google");
    const OrvikCompactTokens& light = OrvikCompactTokens::light();
    const OrvikCompactTokens& dark = OrvikCompactTokens::dark();
    EXPECT_EQ(OrvikGoogleButton::edgeOf(light), withAlpha(light.ink, 0.17));
    EXPECT_EQ(OrvikGoogleButton::edgeOf(dark), withAlpha(dark.ink, 0.20));
    OrvikThemeHost::global().setDark(true);
    EXPECT_EQ(apple.fillColor(), QColor(Qt::white));
    EXPECT_EQ(apple.labelColor(), QColor(Qt::black));
    EXPECT_EQ(busy.fillColor(), dark.surface);
    OrvikThemeHost::global().setDark(false);
}

TEST(OrDividerTest, LowerCasedButAnnouncedAsPassed) {
    OrvikOrDivider plain("or");
    EXPECT_EQ(plain.shownText(), "or");
    EXPECT_EQ(plain.accessibleName(), "or");
    OrvikOrDivider caps("OR");
    EXPECT_EQ(caps.shownText(), "or");
    EXPECT_EQ(caps.accessibleName(), "OR");
}

TEST(DesignKitGallery, SignInAndBarChart) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new OrvikAppleButton("Continue with Apple", [] {}));
        col->addWidget(new OrvikGoogleButton("Continue with Google", [] {}));
        col->addWidget(new OrvikOrDivider("OR"));
        col->addWidget(new BarChartCard(
            "Sales this week",
            {{"Mon", 120, "120k"}, {"Tue", 80, "80k"}, {"Wed", 0, "0"}, {"Thu", 150, "150k"}, {"Fri", 95, "95k"}}, 4,
            140));
        return w;
    };
    expectDistinctShots(shootFamily("sign-in-bar-chart", build, 380));
}

}  // namespace
