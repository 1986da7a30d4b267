#include "providers/app_support_directory.hpp"

#include <QDir>
#include <QStandardPaths>

namespace orvik_app::providers {

const Provider<QString> appSupportDirectoryProvider(
    [](Ref&) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        return folder;
    },
    {.name = "appSupportDirectory"});

}  // namespace orvik_app::providers
