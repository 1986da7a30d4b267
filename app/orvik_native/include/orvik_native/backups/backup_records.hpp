#pragma once
// What the App sends with a backup and keeps of the core's backup, restore and
// rehome answers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_common/time/time_text.hpp"

namespace orvik_native::backups {

// The App's version label written into every archive's manifest.
inline constexpr const char* kAppVersionLabel = "0.1.0+orvik-desktop";

// Sent with a new backup. A value: equality and hash cover every field.
struct LocalBackupRequest {
    std::string appVersion;
    std::string attachmentsDirectory;  // the workspace's attachment files
    std::string mediaDirectory;        // the workspace's product pictures

    friend bool operator==(const LocalBackupRequest&, const LocalBackupRequest&) = default;
    std::size_t hashCode() const;
};

// One backup archive as the App shows it.
struct LocalBackup {
    std::string path;  // full path; used to delete and to restore it
    std::string file;  // the name shown to the user
    std::int64_t bytes = 0;
    std::optional<orvik_common::time::Instant> modifiedAt;
    std::optional<std::string> companyName;  // the business the archive holds
    std::optional<orvik_common::time::Instant> takenAt;
    // Carried from the core unchanged; no App code reads them.
    std::optional<std::string> note;  // the app version that wrote it
    std::optional<std::int64_t> itemCount;
    // Why the archive cannot be read or restored; no restore is offered while set.
    std::optional<std::string> problem;
};

struct OqzRestore {
    // Collections the archive carries but a restore does not write, with their counts.
    std::map<std::string, std::int64_t> counts;
    std::int64_t rows = 0;  // rows restored in all
};

struct LocalRestore {
    OqzRestore restore;
    std::int64_t files = 0;  // attachment and picture files written back
};

// A plan to move the workspace to another company, or its outcome.
struct WorkspaceRehome {
    std::size_t collections = 0;  // how many collections the move touches
    std::string fromCompanyId;
    std::int64_t queuedMutations = 0;  // outbox items of that company to re-route
    std::string toCompanyId;
    std::int64_t rowCount = 0;
};

struct StrandedQueueCompany {
    std::string companyId;  // the company under which items are queued
};

// A plan to re-route outbox items stranded under other companies.
struct QueueRepair {
    std::vector<StrandedQueueCompany> stranded;
    std::int64_t total = 0;  // items to re-route
};

// A time text of a backup entry; none when missing or unreadable.
std::optional<orvik_common::time::Instant> backupTime(const std::optional<std::string>& text);

}  // namespace orvik_native::backups
