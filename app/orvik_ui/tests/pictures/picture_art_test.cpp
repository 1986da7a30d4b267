#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "pictures/picture_art.hpp"
#include "pictures/svg_path.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

using namespace orvik_ui::foundation;
using namespace orvik_ui::pictures;

namespace {

QImage renderArt(QWidget* w, QSize size) {
    w->resize(size);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img);
    return img;
}

TEST(SvgPath, CommandsAndArcs) {
    const QPainterPath tri = parseSvgPath("M48 12l34 13-34 14-34-14z");
    EXPECT_EQ(tri.boundingRect(), QRectF(14, 12, 68, 27));
    const QPainterPath hv = parseSvgPath("M0 0H10V5h-4v1z");
    EXPECT_EQ(hv.boundingRect(), QRectF(0, 0, 10, 6));
    // Two half arcs make the box's shadow ellipse: 60 wide, 7 high, centred on 48, 87.
    const QRectF shadow = parseSvgPath("M48 83.5a30 3.5 0 1 0 0 7a30 3.5 0 1 0 0-7z").boundingRect();
    EXPECT_NEAR(shadow.left(), 18, 0.05);
    EXPECT_NEAR(shadow.right(), 78, 0.05);
    EXPECT_NEAR(shadow.top(), 83.5, 0.05);
    EXPECT_NEAR(shadow.bottom(), 90.5, 0.05);
    // The lid's dome: a half ellipse above y = 26.
    const QRectF dome = parseSvgPath("M43.5 26a4.5 4 0 0 1 9 0z").boundingRect();
    EXPECT_NEAR(dome.top(), 22, 0.05);
    EXPECT_NEAR(dome.bottom(), 26, 0.05);
    EXPECT_TRUE(parseSvgPath("").isEmpty());
    EXPECT_EQ(&cachedSvgPath("M0 0L1 1"), &cachedSvgPath("M0 0L1 1"));
}

TEST(PictureTemplates, LayersAndRoles) {
    ASSERT_EQ(productPictureTemplates().size(), 2u);
    EXPECT_EQ(plainBoxTemplate().id, "general.box");
    EXPECT_EQ(coveredPlateTemplate().initials.skew, 0);
    EXPECT_EQ(plainBoxTemplate().initials.skew, 22.4);
    EXPECT_EQ(toString(PictureLayerRole::tape), "PictureLayerRole.tape");
    for (const auto& t : productPictureTemplates())
        for (const auto& l : t.layers) EXPECT_FALSE(cachedSvgPath(l.path).isEmpty()) << t.id.toStdString();
}

TEST(PictureTemplates, OpacityByRoleAndTheme) {
    EXPECT_EQ(templateLayerOpacity(PictureLayerRole::shadow, true), 0);
    EXPECT_EQ(templateLayerOpacity(PictureLayerRole::shadow, false), 0.1);
    // Dark: the top face is the most opaque; light: the right face is.
    double bestDark = 0, bestLight = 0;
    PictureLayerRole darkRole{}, lightRole{};
    for (auto r : {PictureLayerRole::top, PictureLayerRole::left, PictureLayerRole::right}) {
        if (templateLayerOpacity(r, true) > bestDark) bestDark = templateLayerOpacity(r, true), darkRole = r;
        if (templateLayerOpacity(r, false) > bestLight) bestLight = templateLayerOpacity(r, false), lightRole = r;
    }
    EXPECT_EQ(darkRole, PictureLayerRole::top);
    EXPECT_EQ(lightRole, PictureLayerRole::right);
    EXPECT_EQ(templateLayerColor(PictureLayerRole::tape, Qt::red, Qt::blue, true).rgba(), 0xFF101820u);
    EXPECT_EQ(templateLayerColor(PictureLayerRole::shadow, Qt::red, Qt::blue, false), QColor(Qt::blue));
}

TEST(PictureArt, SquareIsCentredInAnyArea) {
    EXPECT_EQ(pictureSquare(QRectF(0, 0, 48, 48)), QRectF(0, 0, 48, 48));
    EXPECT_EQ(pictureSquare(QRectF(0, 0, 40, 60)), QRectF(0, 10, 40, 40));
    EXPECT_EQ(pictureSquare(QRectF(0, 0, 100, 40)), QRectF(30, 0, 40, 40));
}

TEST(PictureArt, DefaultArtFillsAndDrawsTheTemplate) {
    DefaultPictureArt art(&plainBoxTemplate(), QColor(0xEE, 0xEE, 0xEE), QColor(0x23, 0x6B, 0xB4), "RB");
    const QImage img = renderArt(&art, QSize(40, 60));
    EXPECT_EQ(QColor(img.pixel(20, 3)), QColor(0xEE, 0xEE, 0xEE));   // background above the square
    EXPECT_NE(QColor(img.pixel(28, 38)), QColor(0xEE, 0xEE, 0xEE));  // the box's right face
    DefaultPictureArt plain(&plainBoxTemplate(), QColor(0xEE, 0xEE, 0xEE), QColor(0x23, 0x6B, 0xB4), "");
    const QImage without = renderArt(&plain, QSize(96, 96));
    DefaultPictureArt lettered(&plainBoxTemplate(), QColor(0xEE, 0xEE, 0xEE), QColor(0x23, 0x6B, 0xB4), "RB");
    EXPECT_NE(renderArt(&lettered, QSize(96, 96)), without);  // initials print on the left face
}

TEST(PictureArt, TemplateScalesWithTheSquare) {
    QImage half(48, 48, QImage::Format_ARGB32_Premultiplied), full(96, 96, QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    full.fill(Qt::transparent);
    {
        QPainter a(&half), b(&full);
        const OrvikTextStyle s;
        DefaultPictureArt::paintTemplate(a, 48, plainBoxTemplate(), Qt::blue, Qt::black, false, "", s);
        DefaultPictureArt::paintTemplate(b, 96, plainBoxTemplate(), Qt::blue, Qt::black, false, "", s);
    }
    // The box's right face at template (70, 60) lands at (35, 30) in the half-size square.
    EXPECT_EQ(QColor(half.pixel(35, 30)).rgb(), QColor(full.pixel(70, 60)).rgb());
}

TEST(PictureArt, BuiltInPicturesDimInTheDarkTheme) {
    const ProductPicture* rice = productPictureById(QString("groceries.rice-bag"));
    BuiltInPictureArt art(rice);
    EXPECT_TRUE(art.assetLoaded());
    EXPECT_EQ(art.accessibleName(), "Rice");
    const QImage light = renderArt(&art, QSize(60, 60));
    EXPECT_EQ(art.findChild<QWidget*>("picture.dim"), nullptr);
    EXPECT_EQ(QColor(light.pixel(1, 1)).rgb(), rice->tint.rgb());
    OrvikThemeHost::global().setDark(true);
    const QImage dark = renderArt(&art, QSize(60, 60));
    EXPECT_NE(art.findChild<QWidget*>("picture.dim"), nullptr);
    const QColor dimmed(dark.pixel(1, 1));
    EXPECT_EQ(dimmed.red(), rice->tint.red() * 9 / 10);
    OrvikThemeHost::global().setDark(false);
}

TEST(PictureArt, EveryCataloguePictureHasArt) {
    ensureOrvikFonts();  // registers the kit's resources
    int count = 0;
    for (const ProductPicture& p : productPictures()) {
        if (p.groupId == "general") continue;
        QSvgRenderer r(QStringLiteral(":/orvik_ui/") + p.asset());
        EXPECT_TRUE(r.isValid()) << p.id.toStdString();
        EXPECT_EQ(r.viewBoxF(), QRectF(0, 0, 96, 96)) << p.id.toStdString();
        ++count;
    }
    EXPECT_EQ(count, 155);
}

TEST(DesignKitGallery, ProductPictures) {
    auto build = [] {
        auto* w = new QWidget;
        auto* grid = new QGridLayout(w);
        grid->setSpacing(8);
        const auto& pics = productPictures();
        int i = 0;
        for (std::size_t k = 0; k < pics.size() && i < 30; k += 5, ++i) {
            auto* art = new BuiltInPictureArt(&pics[k]);
            art->setFixedSize(72, 72);
            grid->addWidget(art, i / 8, i % 8);
        }
        const OrvikCompactTokens& t = compact(w);
        auto* box = new DefaultPictureArt(&plainBoxTemplate(), t.sunken, QColor(0x2F, 0x80, 0xED), "SB");
        auto* plate = new DefaultPictureArt(&coveredPlateTemplate(), t.sunken, QColor(0xE6, 0x7E, 0x22), "PL");
        box->setFixedSize(72, 72);
        plate->setFixedSize(72, 72);
        grid->addWidget(box, 4, 0);
        grid->addWidget(plate, 4, 1);
        return w;
    };
    expectDistinctShots(shootFamily("product-pictures", build, 680));
}

}  // namespace
