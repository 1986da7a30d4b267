#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/typography.hpp"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

using namespace orvik_ui::foundation;

namespace {

TEST(Fonts, DeliveredFacesAreRegistered) {
    ensureOrvikFonts();
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(kOutfitFamily));
    EXPECT_TRUE(families.contains(kGeistFamily));
    EXPECT_TRUE(families.contains(kLucideFamily));
    EXPECT_EQ(QFontInfo(OrvikFontFace::outfit().style(13).font()).family(), kOutfitFamily);
}

TEST(Fonts, LucideHasTheCheckMarkAtItsCodePoint) {
    ensureOrvikFonts();
    QFont f(kLucideFamily);
    f.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(f);
    EXPECT_TRUE(raw.supportsCharacter(char32_t(0xE06C)));
    EXPECT_TRUE(raw.supportsCharacter(char32_t(0xE0F9)));
}

TEST(Fonts, TabularStylesGiveEveryDigitTheSameAdvance) {
    const OrvikTextStyle figures = OrvikFontFace::outfitTabular().style(20);
    const OrvikTextStyle plain = OrvikFontFace::outfit().style(20);
    ASSERT_TRUE(figures.tabular);
    const double cell = tabularDigitWidth(figures);
    for (char d = '0'; d <= '9'; ++d) EXPECT_DOUBLE_EQ(measureText(QString(8, QChar(d)), figures), 8 * cell) << d;
    // Outfit's own digits are proportional, so this is what the tabular drawing fixes.
    const QFontMetricsF fm(plain.font());
    EXPECT_NE(fm.horizontalAdvance(QStringLiteral("1111")), fm.horizontalAdvance(QStringLiteral("0000")));
    EXPECT_EQ(measureText(QStringLiteral("1,111"), figures), measureText(QStringLiteral("0,000"), figures));
}

}  // namespace
