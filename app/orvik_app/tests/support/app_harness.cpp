#include "support/app_harness.hpp"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "features/onboarding/workspace_root_providers.hpp"
#include "providers/app_support_directory.hpp"
#include "providers/provider_scope.hpp"

namespace app_test {

using orvik_app::providers::ProviderContainer;
using orvik_app::providers::ProviderOverride;

AppHarness::AppHarness(std::vector<ProviderOverride> overrides) {
    // Nothing a test does may reach the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    // The application-support folder and the installation root are one temporary folder.
    std::vector<ProviderOverride> all{
        orvik_app::providers::appSupportDirectoryProvider.overrideWithValue(folder_.path()),
        orvik_app::onboarding::installationRootDirectoryProvider.overrideWithValue(folder_.path())};
    for (auto& replacement : overrides) all.push_back(std::move(replacement));
    container_ = std::make_unique<ProviderContainer>(std::move(all));
    root_ = std::make_unique<QWidget>();
    root_->setObjectName(QStringLiteral("app.root"));
    new QVBoxLayout(root_.get());
    root_->layout()->setContentsMargins(0, 0, 0, 0);
    orvik_app::providers::setProviderContainer(root_.get(), container_.get());
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    darkBefore_ = host.dark();
    localeBefore_ = host.localeCode();
}

AppHarness::~AppHarness() {
    root_.reset();
    container_.reset();
    for (const auto& workspace : workspaces_) {
        if (!workspace->closed()) orvik_native::bridge::waitForTask(workspace->close());
    }
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    host.setDark(darkBefore_);
    host.setLocaleCode(localeBefore_);
}

QString AppHarness::installationRoot() const { return folder_.path(); }

QString AppHarness::pathUnder(const QString& relative) const { return QDir(folder_.path()).filePath(relative); }

void AppHarness::show(QWidget* content, int width, int height) {
    root_->layout()->addWidget(content);
    root_->resize(width, height);
    root_->show();
    QCoreApplication::processEvents();
}

std::shared_ptr<orvik_native::workspace::NativeWorkspace> AppHarness::openWorkspace(const std::string& workspaceId,
                                                                                    const std::string& companyId) {
    QDir().mkpath(pathUnder(QStringLiteral("workspaces")));
    const QString file = pathUnder(QStringLiteral("workspaces/%1.sqlite").arg(QString::fromStdString(workspaceId)));
    auto workspace = orvik_native::bridge::waitForTask(
        orvik_native::workspace::NativeWorkspace::open(companyId, false, file.toStdString()));
    workspaces_.push_back(workspace);
    return workspace;
}

QWidget* AppHarness::findWidget(const QString& objectName, const QMetaObject* type) const {
    const auto matches = [&](QWidget* widget) { return widget && type->cast(widget) != nullptr; };
    for (auto* widget : root_->findChildren<QWidget*>(objectName)) {
        if (matches(widget)) return widget;
    }
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && matches(window)) return window;
        for (auto* widget : window->findChildren<QWidget*>(objectName)) {
            if (matches(widget)) return widget;
        }
    }
    return nullptr;
}

bool AppHarness::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

void AppHarness::setLook(bool dark, const QString& localeCode) {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    host.setDark(dark);
    host.setLocaleCode(localeCode);
    QCoreApplication::processEvents();
}

QString AppHarness::savePicture(const QString& feature, const QString& state, QWidget* widget) const {
    const auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const QString folder = QStringLiteral(ORVIK_APP_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    const QString path =
        QStringLiteral("%1/%2-%3-%4%5.png")
            .arg(folder, feature, state, host.dark() ? QStringLiteral("dark") : QStringLiteral("light"),
                 host.localeCode() == QStringLiteral("sw") ? QStringLiteral("-sw") : QString());
    QCoreApplication::processEvents();
    const QImage image = (widget ? widget : root_.get())->grab().toImage();
    if (image.isNull() || !image.save(path)) return QString();
    return path;
}

}  // namespace app_test
