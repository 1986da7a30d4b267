// Local backups and the dataset call the core's backup operations on the
// bridge's workers. The rehome calls are written over the core's rehome
// operations, which this build lacks: each fails with its module's sentence
// before anything is read or written.

#include "orvik_native/backups/native_backup.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/backup/backup.hpp"
#include "orvik_bridge/api/local_backup/local_backup.hpp"
#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"
#include "workspace/bridge_task.hpp"

namespace orvik_native::backups {

namespace api = orvik_bridge::api;
using bridge::missingCoreOperation;

namespace {

LocalBackup fromCoreEntry(const api::local_backup::LocalBackupEntry& entry) {
    LocalBackup backup;
    backup.path = entry.path;
    backup.file = entry.file_name;
    backup.bytes = entry.size_bytes;
    backup.modifiedAt = backupTime(entry.modified_at);
    backup.companyName = entry.company_name;
    backup.takenAt = backupTime(entry.created_at);
    backup.note = entry.app_version;
    backup.itemCount = entry.item_count;
    backup.problem = entry.error;
    return backup;
}

}  // namespace

QCoro::Task<std::vector<LocalBackup>> NativeBackup::listLocal(std::string directory) {
    const std::vector<api::local_backup::LocalBackupEntry> entries =
        co_await workspace::callCore(&api::local_backup::list_local_backups, std::move(directory));
    std::vector<LocalBackup> backups;
    for (const auto& entry : entries) backups.push_back(fromCoreEntry(entry));
    co_return backups;
}

QCoro::Task<LocalBackup> NativeBackup::describeLocal(std::string path) {
    const api::local_backup::LocalBackupEntry entry =
        co_await workspace::callCore(&api::local_backup::describe_local_backup, std::move(path));
    co_return fromCoreEntry(entry);
}

QCoro::Task<LocalBackup> NativeBackup::createLocal(std::string attachmentsDirectory, std::string backupsDirectory,
                                                   std::string mediaDirectory) {
    const LocalBackupRequest request{kAppVersionLabel, std::move(attachmentsDirectory), std::move(mediaDirectory)};
    api::local_backup::LocalBackupRequest coreRequest;
    coreRequest.app_version = request.appVersion;
    coreRequest.attachments_dir = request.attachmentsDirectory;
    coreRequest.media_dir = request.mediaDirectory;
    const api::local_backup::LocalBackupEntry entry = co_await workspace::callCore(
        &api::local_backup::create_local_backup, workspace_->handle(), std::move(backupsDirectory), coreRequest);
    co_return fromCoreEntry(entry);
}

QCoro::Task<LocalRestore> NativeBackup::restoreLocal(std::string path, std::optional<std::string> attachmentsDirectory,
                                                     std::optional<std::string> mediaDirectory) {
    const api::local_backup::LocalRestoreSummary summary =
        co_await workspace::callCore(&api::local_backup::restore_local_backup, workspace_->handle(), std::move(path),
                                     std::move(attachmentsDirectory), std::move(mediaDirectory));
    LocalRestore restore;
    for (const auto& carried : summary.restore.other_collections) restore.restore.counts[carried.name] = carried.count;
    restore.restore.rows = summary.restore.rows;
    restore.files = summary.files;
    co_return restore;
}

QCoro::Task<std::string> NativeBackup::datasetJson() {
    co_return co_await workspace::callCore(&api::backup::workspace_dataset, workspace_->handle());
}

QCoro::Task<nlohmann::json> NativeBackup::dataset() {
    QCoro::Task<std::string> reading = datasetJson();
    const std::string text = co_await reading;
    co_return bridge::objectAnswer(text, "The workspace dataset");
}

QCoro::Task<std::optional<WorkspaceRehome>> NativeRehome::plan([[maybe_unused]] std::string toCompanyId) {
    co_return missingCoreOperation<std::optional<WorkspaceRehome>>(kRehomeUnavailable);
}

QCoro::Task<std::optional<WorkspaceRehome>> NativeRehome::rehome([[maybe_unused]] std::string toCompanyId) {
    co_return missingCoreOperation<std::optional<WorkspaceRehome>>(kRehomeUnavailable);
}

QCoro::Task<std::optional<QueueRepair>> NativeRehome::planQueueRepair([[maybe_unused]] std::string companyId) {
    co_return missingCoreOperation<std::optional<QueueRepair>>(kRehomeUnavailable);
}

QCoro::Task<std::int64_t> NativeRehome::repairQueueRoutes([[maybe_unused]] std::string companyId) {
    co_return missingCoreOperation<std::int64_t>(kRehomeUnavailable);
}

}  // namespace orvik_native::backups
