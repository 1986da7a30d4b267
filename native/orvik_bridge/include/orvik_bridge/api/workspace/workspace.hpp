#pragma once
// Workspace operations offered to the App. Each call blocks its calling
// thread (a bridge worker) while one job runs on the workspace thread; call
// them through orvik_bridge::registry for the App's asynchronous form.
// Failures throw BridgeError (one sentence) or pass a store error through.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::workspace {

using Handle = std::int64_t;

// Sent by the App with every write: it decides which refusals and hooks apply.
using WriteAccess = std::uint32_t;
inline constexpr WriteAccess kBusinessData = 0;
inline constexpr WriteAccess kLocalCredential = 1;
inline constexpr WriteAccess kAppAudit = 2;
inline constexpr WriteAccess kReplicated = 3;  // only inside the bridge

// --- registry --------------------------------------------------------------
Handle open_workspace_store(const std::string& path, const std::string& company_id);
Handle open_memory_workspace_store(const std::string& company_id);
void close_workspace_store(Handle handle);
std::size_t open_workspace_count();
std::string workspace_company_id(Handle handle);

// --- App transactions ------------------------------------------------------
std::uint64_t begin_transaction(Handle handle);
void commit_transaction(Handle handle, std::uint64_t token);
void rollback_transaction(Handle handle, std::uint64_t token);
bool in_transaction(Handle handle);

// --- table watches ---------------------------------------------------------
struct TableChanged {
    std::vector<std::string> tables;  // ascending, no repeats; empty only first
};

// The App's side of a change stream. post answers false once the App is gone;
// releasing the last reference to the stream ends it for the App.
class TableStream {
  public:
    virtual ~TableStream() = default;
    virtual bool post(const TableChanged& change) = 0;
};

void watch_tables(std::shared_ptr<TableStream> stream, Handle handle);
std::size_t stop_watching(Handle handle);
std::size_t watcher_count(Handle handle);

// --- activity context and write wiring ---------------------------------------
// Blank texts count as absent; the others are kept exactly as given.
void set_activity_context(Handle handle, std::optional<std::string> actor_id, std::optional<std::string> actor_name,
                          std::optional<std::string> device_id, std::optional<std::string> device_name,
                          std::optional<std::string> terminal_name);
void set_write_wiring(Handle handle, bool lan_seat);

// --- rows ------------------------------------------------------------------
std::optional<std::string> read_by_id(Handle handle, const std::string& table, const std::string& id);
std::string read_all(Handle handle, const std::string& table);
void save_row(Handle handle, const std::string& table, const std::string& row, WriteAccess access);
void save_rows(Handle handle, const std::string& table, const std::string& rows, WriteAccess access);
bool delete_row(Handle handle, const std::string& table, const std::string& id, const std::string& stamp,
                WriteAccess access);
std::vector<std::string> search_workspace(Handle handle, const std::string& kind, const std::string& query);
std::string sellable_products(Handle handle);
// JSON object: table name -> the ids the cloud retired ("{}" when none).
std::string retired_records(Handle handle);

}  // namespace orvik_bridge::api::workspace
