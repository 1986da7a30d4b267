#pragma once
// The App's handles on the core's store-wide work for one open workspace:
// local backup archives, restores and the whole dataset (NativeBackup), and
// moving the workspace to another company (NativeRehome). Listing and
// describing archives need no workspace. Core failures arrive unchanged.

#include <QCoroTask>
#include <memory>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/backups/backup_records.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::backups {

inline constexpr const char* kRehomeUnavailable =
    "Moving a workspace to another company is not available in this version.";

class NativeBackup {
  public:
    explicit NativeBackup(std::shared_ptr<workspace::NativeWorkspace> workspace) : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    // One entry per archive in the folder, in the core's order.
    static QCoro::Task<std::vector<LocalBackup>> listLocal(std::string directory);
    static QCoro::Task<LocalBackup> describeLocal(std::string path);

    QCoro::Task<LocalBackup> createLocal(std::string attachmentsDirectory, std::string backupsDirectory,
                                         std::string mediaDirectory);
    QCoro::Task<LocalRestore> restoreLocal(std::string path, std::optional<std::string> attachmentsDirectory,
                                           std::optional<std::string> mediaDirectory);
    QCoro::Task<std::string> datasetJson();
    // datasetJson decoded; it must be an object.
    QCoro::Task<nlohmann::json> dataset();

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

class NativeRehome {
  public:
    explicit NativeRehome(std::shared_ptr<workspace::NativeWorkspace> workspace) : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    // None when the workspace already carries the target company.
    QCoro::Task<std::optional<WorkspaceRehome>> plan(std::string toCompanyId);
    QCoro::Task<std::optional<WorkspaceRehome>> rehome(std::string toCompanyId);
    // None when no outbox item is stranded.
    QCoro::Task<std::optional<QueueRepair>> planQueueRepair(std::string companyId);
    // Items re-routed.
    QCoro::Task<std::int64_t> repairQueueRoutes(std::string companyId);

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_native::backups
