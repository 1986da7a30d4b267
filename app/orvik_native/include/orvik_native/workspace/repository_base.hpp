#pragma once
// The untyped half of every repository: the core calls of one table as JSON
// texts, each write behind the write gate and, where the write is translated,
// with the core's "LAN_HUB_MANAGED: <table>" refusal raised as HubManagedWrite.
// The typed repositories encode and decode around these calls.

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_native/workspace/write_wiring.hpp"

namespace orvik_native::workspace {

class NativeWorkspace;
class WorkspaceChanges;

// True when the text holds "LAN_HUB_MANAGED: " followed by a lower-case table name.
bool namesHubManagedTable(std::string_view text);
// The deletion stamp of a time: UTC, milliseconds, three more digits when the
// microseconds are not zero, then "Z" ("2024-05-01T09:30:00.123456Z").
std::string deletionStamp(std::chrono::system_clock::time_point at);

class RepositoryBase {
  public:
    RepositoryBase(std::shared_ptr<NativeWorkspace> workspace, std::string table, WriteWiring writes);

    const std::string& table() const { return table_; }
    WriteWiring writes() const { return writes_; }
    const std::shared_ptr<NativeWorkspace>& workspace() const { return workspace_; }

    // Deletes (as a tombstone) the row; stamp defaults to deletionStamp(now).
    // True when a row was changed.
    QCoro::Task<bool> remove(std::string id, std::optional<std::string> stamp = std::nullopt);

  protected:
    QCoro::Task<void> gate(std::vector<std::string> tables);
    QCoro::Task<void> saveRowText(std::string row);
    QCoro::Task<void> saveRowsText(std::string rows);
    QCoro::Task<void> restoreRowsText(std::string entries);
    QCoro::Task<std::string> editViewText(std::string id);
    QCoro::Task<void> saveEditText(std::string row, std::string view, std::string changes);
    QCoro::Task<std::vector<std::string>> searchIdsText(std::string kind, std::string query);
    std::shared_ptr<WorkspaceChanges> changes() const;
    std::uint32_t access() const;

  private:
    std::shared_ptr<NativeWorkspace> workspace_;
    std::string table_;
    WriteWiring writes_;
};

}  // namespace orvik_native::workspace
