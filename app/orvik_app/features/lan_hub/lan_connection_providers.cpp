#include "features/lan_hub/lan_connection_providers.hpp"

#include <QDir>
#include <QFile>

#include "features/onboarding/workspace_root_providers.hpp"

namespace orvik_app::lan_hub {

using orvik_native::lan::LanConnection;
using providers::Ref;

const providers::FutureProvider<std::optional<LanConnection>> lanConnectionProvider(
    [](Ref& ref) -> QCoro::Task<std::optional<LanConnection>> {
        auto rooting = ref.watchFuture(onboarding::workspaceRootDirectoryProvider);
        const QString root = co_await rooting;
        QFile file(QDir(root).filePath(QStringLiteral("lan-connection.json")));
        if (!file.open(QIODevice::ReadOnly)) co_return std::nullopt;
        try {
            co_return LanConnection::parse(file.readAll().toStdString());
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
    },
    {.name = "lanConnection"});

const providers::Provider<bool> isLanClientProvider(
    [](Ref& ref) {
        const auto connection = ref.watch(lanConnectionProvider);
        return connection.hasValue() && connection.value().has_value();
    },
    {.name = "isLanClient"});

}  // namespace orvik_app::lan_hub
