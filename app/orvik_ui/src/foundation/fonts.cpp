#include "orvik_ui/foundation/fonts.hpp"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

static void initOrvikUiResources() { Q_INIT_RESOURCE(orvik_ui_assets); }

namespace orvik_ui::foundation {

void ensureOrvikFonts() {
    static bool done = false;
    if (done || !QGuiApplication::instance()) return;
    done = true;
    initOrvikUiResources();
    QDirIterator it(QStringLiteral(":/orvik_ui/assets/fonts"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".woff")) || path.endsWith(QLatin1String(".ttf")))
            QFontDatabase::addApplicationFont(path);
    }
}

double pointsForLogicalPixels(double px) {
    double dpi = 96.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance())) {
        if (QScreen* screen = app->primaryScreen()) dpi = screen->logicalDotsPerInchY();
    }
    return px * 72.0 / dpi;
}

}  // namespace orvik_ui::foundation
