#include "pictures/picture_art.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "pictures/svg_path.hpp"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>

namespace orvik_ui::pictures {

using foundation::compact;
using foundation::ensureOrvikFonts;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::paintTextAtBaseline;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

QString toString(PictureLayerRole role) {
    static const char* names[] = {"shadow", "top", "left", "right", "tape"};
    return QStringLiteral("PictureLayerRole.") + QLatin1String(names[static_cast<int>(role)]);
}

const std::vector<ProductPictureTemplate>& productPictureTemplates() {
    static const std::vector<ProductPictureTemplate> templates{
        {"general.box",
         {{PictureLayerRole::shadow, "M48 83.5a30 3.5 0 1 0 0 7a30 3.5 0 1 0 0-7z"},
          {PictureLayerRole::top, "M48 12l34 13-34 14-34-14z"},
          {PictureLayerRole::left, "M14 25l34 14v47L14 72z"},
          {PictureLayerRole::right, "M48 39l34-14v47L48 86z"},
          {PictureLayerRole::tape, "M27.3 19.9l7.4-2.8 34 13.5v13l-7.4 2.8v-13z"}},
         {31, 62, 19, 22.4, 31, 55}},
        {"general.plate",
         {{PictureLayerRole::shadow, "M48 81a38 3.5 0 1 0 0 7a38 3.5 0 1 0 0-7z"},
          {PictureLayerRole::top, "M16 73V67.2A42 9 0 0 0 6 73A42 9 0 0 0 90 73A42 9 0 0 0 80 67.2V73z"},
          {PictureLayerRole::left, "M16 73C16 47 30 26 48 26C58 31 64 50 64 73z"},
          {PictureLayerRole::right, "M48 26C66 26 80 47 80 73H64C64 50 58 31 48 26z"},
          {PictureLayerRole::tape,
           "M43.5 26a4.5 4 0 0 1 9 0zM42.5 16.5h11a2.75 2.75 0 0 1 0 5.5h-11a2.75 2.75 0 0 1 0-5.5zM23 64c0-12 4-22 "
           "12-29c-4 8-6 18-6 29z"}},
         {44, 61, 19, 0, 44, 54}},
    };
    return templates;
}

const ProductPictureTemplate& plainBoxTemplate() { return productPictureTemplates()[0]; }
const ProductPictureTemplate& coveredPlateTemplate() { return productPictureTemplates()[1]; }

QColor templateLayerColor(PictureLayerRole role, const QColor& ink, const QColor& shadowInk, bool dark) {
    switch (role) {
        case PictureLayerRole::shadow:
            return shadowInk;
        case PictureLayerRole::tape:
            return dark ? QColor::fromRgba(0xFF101820) : QColor(Qt::white);
        default:
            return ink;
    }
}

double templateLayerOpacity(PictureLayerRole role, bool dark) {
    switch (role) {
        case PictureLayerRole::shadow:
            return dark ? 0 : 0.1;
        case PictureLayerRole::top:
            return dark ? 0.8 : 0.3;
        case PictureLayerRole::left:
            return dark ? 0.55 : 0.52;
        case PictureLayerRole::right:
            return dark ? 0.34 : 0.74;
        case PictureLayerRole::tape:
            return dark ? 0.5 : 0.6;
    }
    return 1;
}

QRectF pictureSquare(const QRectF& area) {
    const double side = std::min(area.width(), area.height());
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

// ---- built-in pictures

namespace {

QString resourcePath(const ProductPicture& p) { return QStringLiteral(":/orvik_ui/") + p.asset(); }

// Rendered pictures by id and pixel size: the raster cache of the vector art.
QPixmap renderedPicture(const ProductPicture& p, int side, qreal dpr, bool dim) {
    static QCache<QString, QPixmap> cache(400);
    const QString key = QStringLiteral("%1@%2x%3%4").arg(p.id).arg(side).arg(dpr).arg(dim ? "d" : "");
    if (QPixmap* hit = cache.object(key)) return *hit;
    ensureOrvikFonts();  // also registers the kit's resources
    QSvgRenderer renderer(resourcePath(p));
    const int px = std::max(1, static_cast<int>(std::lround(side * dpr)));
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(0, 0, px, px));
    }
    if (dim) {
        // Red, green and blue at 90 %, alpha unchanged.
        for (int y = 0; y < img.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = line[x];
                line[x] = qRgba(qRed(c) * 9 / 10, qGreen(c) * 9 / 10, qBlue(c) * 9 / 10, qAlpha(c));
            }
        }
    }
    QPixmap pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(dpr);
    cache.insert(key, new QPixmap(pm));
    return pm;
}

}  // namespace

BuiltInPictureArt::BuiltInPictureArt(const ProductPicture* picture, QWidget* parent)
    : QWidget(parent), picture_(picture), layer_(new QWidget(this)) {
    layer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (picture_) setAccessibleName(picture_->englishName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    watchOrvikTheme(this);
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, this, [this] { refreshDimKey(); });
    refreshDimKey();
}

bool BuiltInPictureArt::assetLoaded() const {
    ensureOrvikFonts();
    return picture_ && QFile::exists(resourcePath(*picture_));
}

void BuiltInPictureArt::refreshDimKey() {
    layer_->setObjectName(compact(this).isDark() ? QStringLiteral("picture.dim") : QString());
}

void BuiltInPictureArt::paintEvent(QPaintEvent*) {
    refreshDimKey();  // the key follows the theme in effect where the picture sits
    layer_->setGeometry(rect());
    if (!picture_) return;
    QPainter p(this);
    const bool dim = compact(this).isDark();
    QColor tint = picture_->tint;
    if (dim) tint = QColor(tint.red() * 9 / 10, tint.green() * 9 / 10, tint.blue() * 9 / 10, tint.alpha());
    p.fillRect(rect(), tint);
    const QRectF sq = pictureSquare(QRectF(rect()));
    if (sq.width() < 1) return;
    p.drawPixmap(sq.topLeft(), renderedPicture(*picture_, static_cast<int>(sq.width()), devicePixelRatioF(), dim));
}

// ---- default pictures

DefaultPictureArt::DefaultPictureArt(const ProductPictureTemplate* tmpl, QColor background, QColor ink,
                                     QString initials, QWidget* parent)
    : QWidget(parent), template_(tmpl), background_(background), ink_(ink), initials_(std::move(initials)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    watchOrvikTheme(this);
}

void DefaultPictureArt::paintTemplate(QPainter& p, double side, const ProductPictureTemplate& tmpl, const QColor& ink,
                                      const QColor& shadowInk, bool dark, const QString& initials,
                                      const OrvikTextStyle& style) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 96.0, side / 96.0);
    for (const PictureLayer& layer : tmpl.layers) {
        const double opacity = templateLayerOpacity(layer.role, dark);
        if (opacity == 0) continue;
        QColor c = templateLayerColor(layer.role, ink, shadowInk, dark);
        c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
        p.fillPath(cachedSvgPath(layer.path), c);
    }
    if (!initials.isEmpty()) {
        const QColor color = dark ? withAlpha(QColor::fromRgba(0xFF101820), 0.72) : withAlpha(Qt::white, 0.92);
        const OrvikTextStyle s = style.withColor(color);
        const PictureInitials& in = tmpl.initials;
        p.translate(in.pivotX, in.pivotY);
        if (in.skew != 0) p.setTransform(QTransform(1, std::tan(in.skew * std::numbers::pi / 180), 0, 1, 0, 0), true);
        p.translate(-in.pivotX, -in.pivotY);
        const double w = measureText(initials, s);
        paintTextAtBaseline(p, initials, s, QPointF(in.x - w / 2, in.baseline));
    }
    p.restore();
}

void DefaultPictureArt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (!template_) return;
    const QRectF sq = pictureSquare(QRectF(rect()));
    const OrvikCompactTokens& t = compact(this);
    p.translate(sq.topLeft());
    paintTemplate(p, sq.width(), *template_, ink_, t.ink, t.isDark(), initials_,
                  orvikType(this).px(19).withWeight(700).withHeight(1.0));
}

}  // namespace orvik_ui::pictures
