#include "sandbox_migration/legacy_data_migration.hpp"

#include <QDebug>
#include <QStandardPaths>

#include <exception>

namespace fs = std::filesystem;

namespace orvik_app::sandbox_migration {

bool hasEntries(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    return fs::directory_iterator(folder) != fs::directory_iterator();
}

void copyTree(const fs::path& source, const fs::path& target) {
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        // symlink_status: links are never followed, so a link to a folder is skipped too.
        const fs::file_status status = entry.symlink_status();
        const fs::path destination = target / entry.path().filename();
        if (fs::is_directory(status))
            copyTree(entry.path(), destination);
        else if (fs::is_regular_file(status))
            fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing);
    }
}

bool migrateLegacyContainerData(const fs::path& source, const fs::path& target) {
    if (!fs::exists(source)) return false;
    if (hasEntries(target)) return false;
    fs::path staging = target;
    staging += ".migrating";
    // Left by an interrupted run.
    if (fs::exists(staging)) fs::remove_all(staging);
    try {
        copyTree(source, staging);
        if (fs::exists(target)) fs::remove(target);
        fs::rename(staging, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    return true;
}

std::vector<fs::path> legacyDataFolders(const fs::path& home) {
    return {
        home / "Library" / "Application Support" / kEarlierAppId,
        home / "Library" / "Containers" / kEarlierAppId / "Data" / "Library" / "Application Support" / kEarlierAppId};
}

bool runsSandboxed(const fs::path& target) {
    for (const fs::path& component : target)
        if (component == "Containers") return true;
    return false;
}

void migrateSandboxContainer(const fs::path& target, const std::optional<QString>& home,
                             const std::function<void(const QString&)>& log) {
    if (runsSandboxed(target)) return;
    if (!home || home->isEmpty()) return;
    try {
        for (const fs::path& source : legacyDataFolders(fs::path(home->toStdString())))
            migrateLegacyContainerData(source, target);
    } catch (const std::exception& error) {
        log(QStringLiteral("Sandbox container migration failed: ") + QString::fromLocal8Bit(error.what()));
    }
}

void migrateSandboxContainer() {
    const QString target = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::optional<QString> home;
    if (qEnvironmentVariableIsSet("HOME")) home = qEnvironmentVariable("HOME");
    migrateSandboxContainer(fs::path(target.toStdString()), home,
                            [](const QString& line) { qDebug().noquote() << line; });
}

}  // namespace orvik_app::sandbox_migration
