#include "providers/installation_root.hpp"

#include <QDir>
#include <QStandardPaths>

namespace orvik_app::providers {

const Provider<QString> installationRootProvider(
    [](Ref&) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        return folder;
    },
    {.name = "installationRoot"});

}  // namespace orvik_app::providers
