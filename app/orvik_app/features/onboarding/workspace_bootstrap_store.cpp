#include "features/onboarding/workspace_bootstrap_store.hpp"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform_support/atomic_file.hpp"

namespace orvik_app::onboarding {

QString WorkspaceBootstrapStore::filePath() const {
    return QDir(directory_).filePath(QStringLiteral("workspace.json"));
}

WorkspaceBootstrap WorkspaceBootstrapStore::read() {
    damageReport_.reset();
    QFile file(filePath());
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("The file " + filePath().toStdString() + " could not be read.");
        }
        const QByteArray text = file.readAll();
        file.close();
        try {
            const auto document = nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size());
            if (document.is_object()) return WorkspaceBootstrap::fromJson(document);
        } catch (const std::exception& error) {
            damageReport_ = "The workspace record " + filePath().toStdString() +
                            " was damaged and has been replaced: " + error.what();
            qWarning("%s", damageReport_->c_str());
            const QString kept = filePath() + QStringLiteral(".damaged");
            QFile::remove(kept);
            QFile::copy(filePath(), kept);
        }
    }
    WorkspaceBootstrap fresh{newDeviceId(), std::nullopt};
    write(fresh);
    return fresh;
}

WorkspaceBootstrap WorkspaceBootstrapStore::activate(const WorkspaceIdentity& identity) {
    const WorkspaceBootstrap next = read().activate(identity);
    write(next);
    return next;
}

WorkspaceBootstrap WorkspaceBootstrapStore::deactivate() {
    const WorkspaceBootstrap next = read().deactivate();
    write(next);
    return next;
}

void WorkspaceBootstrapStore::write(const WorkspaceBootstrap& bootstrap) {
    if (!QDir().mkpath(directory_)) {
        throw std::runtime_error("The folder " + directory_.toStdString() + " could not be created.");
    }
    if (!platform_support::writeFileAtomically(filePath(), bootstrap.toJson().dump())) {
        throw std::runtime_error("The file " + filePath().toStdString() + " could not be written.");
    }
}

}  // namespace orvik_app::onboarding
