#include "orvik_ui/pictures/illustration.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <initializer_list>

namespace orvik_ui::pictures {

namespace {

// One palette for every picture so they read as a set: soft, lit from the top left.
const QColor kGreen = QColor::fromRgba(0xFF2E9E6B);
const QColor kGreenDeep = QColor::fromRgba(0xFF1F6E48);
const QColor kSlate = QColor::fromRgba(0xFF44546A);
const QColor kPaper = QColor::fromRgba(0xFFF7F9FB);
const QColor kMist = QColor::fromRgba(0xFFDCE4EC);
const QColor kAmber = QColor::fromRgba(0xFFF2B34A);
const QColor kAmberDeep = QColor::fromRgba(0xFFC98A1E);
const QColor kClay = QColor::fromRgba(0xFFD9A27A);
const QColor kClayDeep = QColor::fromRgba(0xFFB7794F);

QLinearGradient lit(const QRectF& r, const QColor& c) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c.lighter(112));
    g.setColorAt(1, c.darker(108));
    return g;
}

void groundShadow(QPainter& p, QPointF centre, double rx, double ry) {
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(15, 43, 71, 60));
    g.setColorAt(1, QColor(15, 43, 71, 0));
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    p.translate(-centre);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, rx, rx);
    p.restore();
}

void roundedBox(QPainter& p, const QRectF& r, double radius, const QColor& c) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, lit(r, c));
}

// A closed polygon filled flat.
void fillPolygon(QPainter& p, std::initializer_list<QPointF> corners, const QColor& c) {
    QPainterPath path;
    for (const QPointF& corner : corners) {
        if (path.elementCount() == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    p.fillPath(path, c);
}

// A sheet of paper with a hairline edge.
void paperSheet(QPainter& p, const QRectF& r, double radius) {
    roundedBox(p, r, radius, kPaper);
    QPainterPath outline;
    outline.addRoundedRect(r, radius, radius);
    p.setPen(QPen(kMist.darker(110), 1));
    p.drawPath(outline);
}

void badge(QPainter& p, QPointF centre, double radius, const QColor& fill, bool tick) {
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.fillPath(disc, lit(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), fill));
    QPen pen(Qt::white, radius * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (tick) {
        QPainterPath mark;
        mark.moveTo(centre + QPointF(-radius * 0.42, 0));
        mark.lineTo(centre + QPointF(-radius * 0.1, radius * 0.32));
        mark.lineTo(centre + QPointF(radius * 0.45, -radius * 0.3));
        p.drawPath(mark);
    } else {
        p.drawLine(centre + QPointF(-radius * 0.4, 0), centre + QPointF(radius * 0.4, 0));
        p.drawLine(centre + QPointF(0, -radius * 0.4), centre + QPointF(0, radius * 0.4));
    }
    p.setPen(Qt::NoPen);
}

// Each picture is drawn on a 100 × 100 grid.
void drawEmptyInventory(QPainter& p) {
    groundShadow(p, {50, 84}, 36, 7);
    // Open carton: back flap, body, front flaps.
    fillPolygon(p, {{22, 40}, {50, 30}, {78, 40}, {50, 50}}, kClayDeep.darker(115));
    fillPolygon(p, {{22, 40}, {50, 50}, {50, 82}, {22, 70}}, kClay);
    fillPolygon(p, {{78, 40}, {50, 50}, {50, 82}, {78, 70}}, kClayDeep);
    fillPolygon(p, {{22, 40}, {50, 50}, {38, 60}, {10, 49}}, kClay.lighter(108));
    fillPolygon(p, {{78, 40}, {50, 50}, {62, 60}, {90, 49}}, kClay.darker(104));
    badge(p, {76, 26}, 11, kGreen, false);
}

void drawPayments(QPainter& p) {
    groundShadow(p, {50, 84}, 38, 7);
    // A tilted card behind a stack of coins.
    p.save();
    p.translate(44, 50);
    p.rotate(-12);
    roundedBox(p, QRectF(-32, -20, 64, 40), 7, kSlate);
    p.fillRect(QRectF(-32, -11, 64, 7), kSlate.darker(140));
    roundedBox(p, QRectF(-24, 4, 14, 10), 2.5, kAmber);
    p.restore();
    for (int i = 0; i < 4; ++i) {
        const QRectF coin(58, 70 - i * 7, 28, 11);
        QPainterPath edge;
        edge.addEllipse(coin.translated(0, 3));
        p.fillPath(edge, kAmberDeep);
        QPainterPath top;
        top.addEllipse(coin);
        p.fillPath(top, lit(coin, kAmber));
    }
    badge(p, {22, 26}, 10, kGreen, true);
}

void drawOfflineSync(QPainter& p) {
    groundShadow(p, {50, 84}, 34, 6);
    // A cloud with a circular arrow and a slash through it.
    QPainterPath cloud;
    cloud.addEllipse(QRectF(18, 38, 30, 30));
    cloud.addEllipse(QRectF(32, 26, 38, 38));
    cloud.addEllipse(QRectF(56, 40, 28, 28));
    cloud.addRoundedRect(QRectF(24, 50, 54, 18), 9, 9);
    cloud = cloud.simplified();
    p.fillPath(cloud, lit(QRectF(18, 26, 66, 42), kMist));
    QPen arrow(kSlate, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(arrow);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(38, 40, 24, 24), 30 * 16, 270 * 16);
    p.drawLine(QPointF(60, 43), QPointF(61, 49));
    p.drawLine(QPointF(61, 49), QPointF(55, 49));
    p.setPen(QPen(QColor::fromRgba(0xFFD9534F), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 78), QPointF(72, 30));
    p.setPen(Qt::NoPen);
}

void drawInvoices(QPainter& p) {
    groundShadow(p, {48, 86}, 32, 6);
    roundedBox(p, QRectF(34, 14, 44, 58), 6, kMist);
    paperSheet(p, QRectF(24, 22, 44, 60), 6);
    p.setPen(Qt::NoPen);
    const double widths[] = {28, 22, 30, 18};
    for (int i = 0; i < 4; ++i) roundedBox(p, QRectF(31, 32 + i * 9, widths[i], 4), 2, kSlate.lighter(150));
    roundedBox(p, QRectF(44, 70, 17, 5), 2.5, kGreenDeep);
    badge(p, {70, 72}, 12, kGreen, true);
}

void drawEmptyReports(QPainter& p) {
    groundShadow(p, {50, 86}, 36, 6);
    paperSheet(p, QRectF(16, 20, 68, 58), 9);
    p.setPen(QPen(kMist.darker(104), 1, Qt::DashLine));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(24, 34 + i * 12), QPointF(76, 34 + i * 12));
    p.setPen(Qt::NoPen);
    const double heights[] = {8, 14, 6, 11};
    for (int i = 0; i < 4; ++i)
        roundedBox(p, QRectF(28 + i * 12, 70 - heights[i], 7, heights[i]), 2, i == 1 ? kGreen : kMist.darker(112));
    badge(p, {78, 24}, 10, kAmber, false);
}

}  // namespace

QString toString(OrvikIllustration illustration) {
    static const char* names[] = {"emptyInventory", "payments", "offlineSync", "invoices", "emptyReports"};
    return QStringLiteral("OrvikIllustration.") + QLatin1String(names[static_cast<int>(illustration)]);
}

QString baseNameOf(OrvikIllustration illustration) {
    static const char* names[] = {"orvik-empty-inventory-3d", "orvik-payments-3d", "orvik-offline-sync-3d",
                                  "orvik-invoices-3d", "orvik-empty-reports-3d"};
    return QLatin1String(names[static_cast<int>(illustration)]);
}

QString assetPathOf(OrvikIllustration illustration) {
    return QStringLiteral("packages/orvik_ui/assets/illustrations/") + baseNameOf(illustration) +
           QStringLiteral(".webp");
}

QImage orvikIllustrationImage(OrvikIllustration illustration, double size, double devicePixelRatio) {
    const int side = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.scale(size / 100.0, size / 100.0);
    switch (illustration) {
        case OrvikIllustration::emptyInventory:
            drawEmptyInventory(p);
            break;
        case OrvikIllustration::payments:
            drawPayments(p);
            break;
        case OrvikIllustration::offlineSync:
            drawOfflineSync(p);
            break;
        case OrvikIllustration::invoices:
            drawInvoices(p);
            break;
        case OrvikIllustration::emptyReports:
            drawEmptyReports(p);
            break;
    }
    return img;
}

OrvikIllustrationView::OrvikIllustrationView(OrvikIllustration illustration, double size, QWidget* parent)
    : QWidget(parent), illustration_(illustration), size_(size) {
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setProperty("orvikAccessibilityHidden", true);
    setObjectName(QStringLiteral("orvik.illustration"));
}

void OrvikIllustrationView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage img = orvikIllustrationImage(illustration_, size_, devicePixelRatioF());
    p.drawImage(QPointF((width() - size_) / 2, (height() - size_) / 2), img);
}

}  // namespace orvik_ui::pictures
