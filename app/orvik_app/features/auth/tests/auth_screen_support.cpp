#include "auth_screen_support.hpp"

#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace auth_test {

bool authTurnUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void authTurnFor(std::chrono::milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QWidget* keyed(QWidget* root, const QString& key) {
    const auto found = root->findChildren<QWidget*>(key);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if ((*it)->isVisibleTo(root)) return *it;
    }
    return nullptr;
}

bool tapKeyed(QWidget* root, const QString& key) {
    QWidget* widget = keyed(root, key);
    if (!widget) return false;
    if (auto* pill = qobject_cast<orvik_ui::calm::OrvikCalmPill*>(widget)) {
        QTest::mouseClick(pill->pill()->pressable(), Qt::LeftButton);
    } else {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    return true;
}

bool typeKeyed(QWidget* root, const QString& key, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(keyed(root, key));
    if (!edit) return false;
    edit->setFocus();
    QTest::keyClicks(edit, text);
    return true;
}

AuthPictureMode::AuthPictureMode(const QString& locale, bool dark) {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    localeBefore_ = host.localeCode();
    darkBefore_ = host.dark();
    host.setLocaleCode(locale);
    host.setDark(dark);
}

AuthPictureMode::~AuthPictureMode() {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    host.setDark(darkBefore_);
    host.setLocaleCode(localeBefore_);
}

bool saveAuthPicture(QWidget* widget, const QString& feature, const QString& state, const QString& locale, bool dark) {
    QDir().mkpath(QStringLiteral(ORVIK_APP_ARTIFACTS_DIR));
    const QString path = QStringLiteral(ORVIK_APP_ARTIFACTS_DIR "/%1-%2-%3%4.png")
                             .arg(feature, state, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                  locale == QLatin1String("sw") ? QStringLiteral("-sw") : QString());
    const QImage image = widget->grab().toImage();
    return !image.isNull() && image.save(path);
}

}  // namespace auth_test
