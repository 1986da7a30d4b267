#include "support/gallery.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace orvik_ui::foundation;

GalleryPage::GalleryPage(QWidget* parent) : QWidget(parent) { watchOrvikTheme(this); }

void GalleryPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

QImage renderWidget(QWidget* w, int width) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->resize(width, w->layout() ? w->layout()->totalHeightForWidth(width) : w->sizeHint().height());
    if (w->height() <= 0) w->resize(width, w->sizeHint().height());
    QApplication::processEvents();
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img);
    return img;
}

std::pair<GalleryShot, GalleryShot> shootFamily(const QString& family, const std::function<QWidget*()>& build,
                                                int width, const QString& locale) {
    OrvikThemeHost& host = OrvikThemeHost::global();
    const QString before = host.localeCode();
    host.setLocaleCode(locale);
    QDir().mkpath(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR));
    const QString suffix = locale == QLatin1String("en") ? QString() : QStringLiteral("-") + locale;
    GalleryShot shots[2];
    for (int dark = 0; dark < 2; ++dark) {
        host.setDark(dark == 1);
        auto* page = new GalleryPage;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(build());
        shots[dark].image = renderWidget(page, width);
        shots[dark].path = QStringLiteral(ORVIK_UI_ARTIFACTS_DIR "/") + family + (dark ? "-dark" : "-light") + suffix +
                           QStringLiteral(".png");
        shots[dark].image.save(shots[dark].path);
        delete page;
    }
    host.setDark(false);
    host.setLocaleCode(before);
    return {shots[0], shots[1]};
}

void expectDistinctShots(const std::pair<GalleryShot, GalleryShot>& shots) {
    for (const GalleryShot* s : {&shots.first, &shots.second}) {
        ASSERT_FALSE(s->image.isNull()) << s->path.toStdString();
        EXPECT_GT(s->image.width(), 0);
        EXPECT_GT(s->image.height(), 0);
        EXPECT_TRUE(QFile::exists(s->path)) << s->path.toStdString();
        // Not one flat colour.
        const QRgb first = s->image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < s->image.height() && !varied; y += 3)
            for (int x = 0; x < s->image.width() && !varied; x += 3) varied = s->image.pixel(x, y) != first;
        EXPECT_TRUE(varied) << s->path.toStdString();
    }
    EXPECT_NE(shots.first.image, shots.second.image);
}

void showWidgetAt(QWidget* w, int width, int height) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(width, height > 0 ? height : w->sizeHint().height());
    w->show();
    QApplication::processEvents();
}
