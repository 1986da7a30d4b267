#pragma once
// Backup archives kept in a folder on the device: listed newest first,
// described from their manifests, created with the workspace's attachment
// and picture files, restored (files unpacked back) and deleted. The caller
// names the folder or file on every call; nothing is remembered.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/backup/backup.hpp"

namespace orvik_bridge::api::local_backup {

using workspace::Handle;

struct LocalBackupRequest {
    std::string app_version;  // written into the manifest
    std::optional<std::string> attachments_dir;
    std::optional<std::string> media_dir;
    std::optional<std::string> base_archive;  // the App leaves it empty
};

struct LocalBackupEntry {
    std::string path;
    std::string file_name;
    std::int64_t size_bytes = 0;
    std::string modified_at;  // UTC "...T..:..:...mmmZ", empty when unknown
    // From the manifest; absent when it could not be read (then `error` is set).
    std::optional<std::string> company_name;
    std::optional<std::string> created_at;
    std::optional<std::string> app_version;
    std::optional<std::int64_t> item_count;  // sum of the manifest's item counts
    std::optional<std::string> error;        // why the archive cannot be read
};

struct LocalRestoreSummary {
    backup::OqzRestoreSummary restore;
    std::int64_t files = 0;  // unpacked, the attachments index included
};

inline constexpr const char* kUnnamedWorkspace = "Orvik workspace";

std::vector<LocalBackupEntry> list_local_backups(const std::string& folder);
LocalBackupEntry create_local_backup(Handle handle, const std::string& folder, const LocalBackupRequest& request);
LocalBackupEntry describe_local_backup(const std::string& path);
LocalRestoreSummary restore_local_backup(Handle handle, const std::string& path,
                                         const std::optional<std::string>& attachments_dir,
                                         const std::optional<std::string>& media_dir);
void delete_local_backup(const std::string& path);

// Whether the name's extension is "oqz" in any letter case.
bool is_backup_file_name(const std::string& name);

}  // namespace orvik_bridge::api::local_backup
