#pragma once
// The backup archive (".oqz") and the whole-workspace dataset as bridge
// operations: all file work runs on the calling worker, everything that
// touches the store in one job on the workspace thread. Failures throw
// BridgeError (one sentence) or pass the store's error through unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::backup {

using workspace::Handle;

// A file on disk carried inside the archive.
struct OqzStapledFile {
    std::string name;  // the entry name, "attachments/..." or "media/..."
    std::string path;  // where the file is read from
};

// What an export brings besides the store.
struct OqzExport {
    std::string app_version;
    std::string workspace_name;          // the manifest's company name
    std::string created_at;              // RFC 3339, written to the manifest
    std::int64_t created_at_micros = 0;  // the same moment; makes the backup id
    // An earlier archive whose contents fill in what this export lacks.
    std::optional<std::string> base_archive;
    std::optional<std::string> attachments_index;     // JSON text of an object
    std::optional<std::string> product_images_index;  // JSON text of an array
    std::vector<OqzStapledFile> files;
};

struct OqzCollectionCount {
    std::string name;
    std::int64_t count = 0;
    bool operator==(const OqzCollectionCount&) const = default;
};

struct OqzRestoreSummary {
    std::vector<OqzCollectionCount> collections;        // restored, by name
    std::vector<OqzCollectionCount> other_collections;  // carried but not written, by name
    std::int64_t rows = 0;
};

inline constexpr const char* kAttachmentsPrefix = "attachments/";
inline constexpr const char* kMediaPrefix = "media/";

// Writes the archive to the target path; the number of bytes written.
std::uint64_t export_oqz_backup(Handle handle, const std::string& path, OqzExport request);
// Replaces the open workspace's data with the archive's, in place.
OqzRestoreSummary restore_oqz_backup(Handle handle, const std::string& path);
// Writes the archive's attachments index, "attachments/" and "media/" files
// under the given places; the number of files written. Entries whose names
// could leave their folder are skipped; a link in the way is refused.
std::uint64_t unpack_oqz_files(const std::string& path, const std::optional<std::string>& attachments_dir,
                               const std::optional<std::string>& media_dir,
                               const std::optional<std::string>& attachments_index_path);
// The whole dataset as compact JSON text.
std::string workspace_dataset(Handle handle);
void replace_workspace_dataset(Handle handle, const std::string& dataset,
                               const std::optional<std::vector<std::string>>& tables);
std::string workspace_dataset_revision(Handle handle);

// Whether every "/"-separated component of the relative name is a plain
// name: not empty at the start, no leading "." component, no "..", and (on
// every platform) no backslash or drive prefix.
bool plain_relative_name(const std::string& name);

}  // namespace orvik_bridge::api::backup
