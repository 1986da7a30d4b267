#include "features/onboarding/workspace_root_providers.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "providers/app_support_directory.hpp"

namespace orvik_app::onboarding {

using providers::Ref;

bool DemoSession::holds(const WorkspaceIdentity& identity, const QString& root) const {
    return workspace == identity && QDir::cleanPath(folder) == QDir::cleanPath(root);
}

namespace {

std::runtime_error workspaceRootRefusal(const QString& path, const QString& reason) {
    return std::runtime_error("ORVIK_WORKSPACE_DIR points at \"" + path.toStdString() +
                              "\", which this process cannot write to (" + reason.toStdString() +
                              "). Pick a writable path, or unset the variable to use the default.");
}

}  // namespace

QCoro::Task<QString> resolveWorkspaceRoot(std::optional<QString> configured, QString appSupport) {
    const QString trimmed = configured.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) co_return appSupport;
    if (!QDir().mkpath(trimmed)) throw workspaceRootRefusal(trimmed, QStringLiteral("the folder could not be created"));
    const QString probe = QDir(trimmed).filePath(QStringLiteral(".orvik-write-probe"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly) || file.write("probe") != 5 || !file.flush()) {
        throw workspaceRootRefusal(trimmed, file.errorString());
    }
    file.close();
    QFile::remove(probe);
    co_return trimmed;
}

const providers::FutureProvider<QString> installationRootDirectoryProvider(
    [](Ref& ref) -> QCoro::Task<QString> {
        std::optional<QString> configured;
        if (qEnvironmentVariableIsSet("ORVIK_WORKSPACE_DIR")) configured = qEnvironmentVariable("ORVIK_WORKSPACE_DIR");
        auto resolving = resolveWorkspaceRoot(configured, ref.read(providers::appSupportDirectoryProvider));
        co_return co_await resolving;
    },
    {.name = "installationRootDirectory"});

const providers::Provider<std::optional<DemoSession>> demoSessionProvider(
    [](Ref&) -> std::optional<DemoSession> { return std::nullopt; }, {.name = "demoSession"});

const providers::FutureProvider<QString> workspaceRootDirectoryProvider(
    [](Ref& ref) -> QCoro::Task<QString> {
        const auto demo = ref.watch(demoSessionProvider);
        if (demo) co_return demo->folder;
        auto root = ref.watchFuture(installationRootDirectoryProvider);
        co_return co_await root;
    },
    {.name = "workspaceRootDirectory"});

const providers::FutureProvider<std::shared_ptr<WorkspaceBootstrapStore>> workspaceBootstrapStoreProvider(
    [](Ref& ref) -> QCoro::Task<std::shared_ptr<WorkspaceBootstrapStore>> {
        auto root = ref.watchFuture(workspaceRootDirectoryProvider);
        co_return std::make_shared<WorkspaceBootstrapStore>(co_await root);
    },
    {.name = "workspaceBootstrapStore"});

const providers::FutureProvider<WorkspaceBootstrap> workspaceBootstrapProvider(
    [](Ref& ref) -> QCoro::Task<WorkspaceBootstrap> {
        auto store = ref.watchFuture(workspaceBootstrapStoreProvider);
        co_return (co_await store)->read();
    },
    {.name = "workspaceBootstrap"});

const providers::Provider<bool> developmentBuildProvider([](Ref&) { return false; }, {.name = "developmentBuild"});

const providers::Provider<std::string> developmentUserRoleProvider([](Ref&) { return std::string("owner"); },
                                                                   {.name = "developmentUserRole"});

}  // namespace orvik_app::onboarding
