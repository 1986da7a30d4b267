// Every call here is written over the core's backup, dataset or rehome
// operation it belongs to; this build has none of them, so in place of that
// call each one fails with its module's sentence before anything is read or
// written.

#include "orvik_native/backups/native_backup.hpp"

#include <nlohmann/json.hpp>

#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"

namespace orvik_native::backups {

using bridge::missingCoreOperation;

QCoro::Task<std::vector<LocalBackup>> NativeBackup::listLocal([[maybe_unused]] std::string directory) {
    co_return missingCoreOperation<std::vector<LocalBackup>>(kBackupsUnavailable);
}

QCoro::Task<LocalBackup> NativeBackup::describeLocal([[maybe_unused]] std::string path) {
    co_return missingCoreOperation<LocalBackup>(kBackupsUnavailable);
}

QCoro::Task<LocalBackup> NativeBackup::createLocal(std::string attachmentsDirectory,
                                                   [[maybe_unused]] std::string backupsDirectory,
                                                   std::string mediaDirectory) {
    [[maybe_unused]] const LocalBackupRequest request{kAppVersionLabel, std::move(attachmentsDirectory),
                                                      std::move(mediaDirectory)};
    co_return missingCoreOperation<LocalBackup>(kBackupsUnavailable);
}

QCoro::Task<LocalRestore> NativeBackup::restoreLocal([[maybe_unused]] std::string path,
                                                     [[maybe_unused]] std::optional<std::string> attachmentsDirectory,
                                                     [[maybe_unused]] std::optional<std::string> mediaDirectory) {
    co_return missingCoreOperation<LocalRestore>(kBackupsUnavailable);
}

QCoro::Task<std::string> NativeBackup::datasetJson() {
    co_return missingCoreOperation<std::string>(kDatasetUnavailable);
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
