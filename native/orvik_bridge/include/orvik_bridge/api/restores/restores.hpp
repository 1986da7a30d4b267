#pragma once
// Writes that bypass the ordinary row save: restoring records the cloud
// retired under fresh ids, hard-deleting rows of the device-local identity
// tables, and writing rows that already exist elsewhere in the system as they
// are. Each operation is one job on the workspace thread.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"

namespace orvik_bridge::api::restores {

using workspace::Handle;
using workspace::WriteAccess;

// Why local rows are hard-deleted; the App sends it as 0.
enum class PurgeReason : std::uint32_t { ReplacedByAdoptedIdentity = 0 };

struct PurgeOutcome {
    std::int64_t rows_deleted = 0;
    std::int64_t mutations_forgotten = 0;
};

inline constexpr const char* kRestoreNeedsSource = "a restore needs its retired id";
inline constexpr const char* kRestoreNeedsRow = "a restore needs a row";
inline constexpr const char* kReplicatedIdMissing = "Replicated product ID missing";
inline constexpr const char* kUnknownPurgeReason = "a purge needs a known reason";

// restores: JSON array of {"source": retired id, "row": row with a fresh id}.
// All items or none are restored.
void restore_rows(Handle handle, const std::string& table, const std::string& restores, WriteAccess access);
PurgeOutcome purge_local_rows(Handle handle, const std::string& table, const std::vector<std::string>& ids,
                              PurgeReason reason);
// Without refusals, guards, outbox items or audit entries.
void apply_replicated_rows(Handle handle, const std::string& table, const std::string& rows);

// --- inside the bridge -------------------------------------------------------

// "restore:{company}:{table}:{id}"
std::string restore_mutation_id(std::string_view company_id, std::string_view table, std::string_view id);
// One restore, inside the caller's transaction.
void restore_row(registry::Open& open, std::string_view table, const std::string& source, const nlohmann::json& row,
                 WriteAccess access);

}  // namespace orvik_bridge::api::restores
