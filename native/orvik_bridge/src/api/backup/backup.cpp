#include "orvik_bridge/api/backup/backup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "api/backup/backup_files.hpp"
#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::backup {

using error::BridgeError;
using nlohmann::json;
using orvik_store::store::Store;
namespace store_backup = orvik_store::backup;

namespace {

std::optional<json> backup_parse_index(const char* label, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        return orvik_common::json::parse(*text);
    } catch (const orvik_common::json::ParseError& parse_error) {
        throw BridgeError(std::string(label) + " is not valid JSON: " + parse_error.what());
    }
}

std::vector<OqzCollectionCount> backup_counts(const std::map<std::string, std::uint64_t>& counts) {
    std::vector<OqzCollectionCount> list;
    for (const auto& [name, count] : counts) list.push_back({name, static_cast<std::int64_t>(count)});
    return list;
}

// One create-and-write of the whole archive at the target; no folder is made.
void backup_write_archive(const std::string& path, const std::string& bytes) {
    const auto fail = [&](int code) {
        return BridgeError("could not write the backup to " + path + ": " + system_error_text(code));
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw fail(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            throw fail(code);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throw fail(errno);
}

bool backup_starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Refuses a target reached through a symbolic link below the folder: an
// archive never writes where a link points.
void backup_refuse_links(const std::string& folder, const std::string& relative, const std::string& target) {
    std::filesystem::path walked(folder);
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            walked /= part;
            std::error_code code;
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(walked, code)))
                throw BridgeError("could not write " + target + ": " + walked.string() +
                                  " is a symbolic link, which a backup never follows");
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

}  // namespace

bool plain_relative_name(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part =
            std::string_view(name).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (first && part == ".") return false;
        if (!part.empty()) first = false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::uint64_t export_oqz_backup(Handle handle, const std::string& path, OqzExport request) {
    std::optional<store_backup::OqzBackup> base;
    if (request.base_archive) base.emplace(read_archive(*request.base_archive));
    std::optional<json> attachments_index = backup_parse_index("attachmentsIndex", request.attachments_index);
    std::optional<json> product_images_index = backup_parse_index("productImagesIndex", request.product_images_index);
    std::map<std::string, store_backup::Bytes> files;
    for (const OqzStapledFile& file : request.files) {
        std::string bytes;
        std::string failure;
        if (!read_whole_file(file.path, bytes, failure))
            throw BridgeError("could not read " + file.path + " for the backup: " + failure);
        files[file.name] = std::move(bytes);
    }

    const std::string archive = registry::with_store(handle, [&](Store& store) {
        store_backup::ExportRequest export_request;
        export_request.app_version = request.app_version;
        export_request.company_name = request.workspace_name;
        export_request.created_at = request.created_at;
        export_request.created_at_ms =
            request.created_at_micros < 0 ? 0 : static_cast<std::uint64_t>(request.created_at_micros / 1000);
        export_request.base = base ? &*base : nullptr;
        export_request.attachments_index = attachments_index;
        export_request.product_images_index = product_images_index;
        if (!files.empty()) export_request.files = std::move(files);
        return store_backup::WorkspaceBackup(store).export_backup(export_request);
    });
    backup_write_archive(path, archive);
    return archive.size();
}

OqzRestoreSummary restore_oqz_backup(Handle handle, const std::string& path) {
    const store_backup::OqzBackup archive = read_archive(path);
    return registry::with_store(handle, [&](Store& store) {
        const store_backup::OqzRestoreReport report = store_backup::WorkspaceBackup(store).restore(archive);
        OqzRestoreSummary summary;
        summary.collections = backup_counts(report.restored_collections);
        summary.other_collections = backup_counts(report.carried_collections);
        summary.rows = static_cast<std::int64_t>(report.total_rows);
        return summary;
    });
}

std::uint64_t unpack_oqz_files(const std::string& path, const std::optional<std::string>& attachments_dir,
                               const std::optional<std::string>& media_dir,
                               const std::optional<std::string>& attachments_index_path) {
    const store_backup::OqzBackup archive = read_archive(path);
    std::uint64_t count = 0;
    const auto& index = archive.attachments_index();
    if (attachments_index_path && index && index->is_object()) {
        write_beside(*attachments_index_path, orvik_common::json::write_json(*index));
        count = 1;
    }
    for (const auto& [name, bytes] : archive.files()) {
        const std::string* folder = nullptr;
        std::string relative;
        if (backup_starts_with(name, kAttachmentsPrefix) && attachments_dir) {
            folder = &*attachments_dir;
            relative = name.substr(std::string_view(kAttachmentsPrefix).size());
        } else if (backup_starts_with(name, kMediaPrefix) && media_dir) {
            folder = &*media_dir;
            relative = name.substr(std::string_view(kMediaPrefix).size());
        } else {
            continue;
        }
        if (!plain_relative_name(relative)) continue;
        const std::string target = *folder + "/" + relative;
        backup_refuse_links(*folder, relative, target);
        write_beside(target, bytes);
        ++count;
    }
    return count;
}

std::string workspace_dataset(Handle handle) {
    return registry::with_store(handle, [](Store& store) {
        return orvik_common::json::write_json(store_backup::WorkspaceBackup(store).build_dataset(json::object()));
    });
}

void replace_workspace_dataset(Handle handle, const std::string& dataset,
                               const std::optional<std::vector<std::string>>& tables) {
    json value;
    try {
        value = orvik_common::json::parse(dataset);
    } catch (const orvik_common::json::ParseError& parse_error) {
        throw BridgeError(parse_error.what());
    }
    if (!value.is_object()) throw BridgeError("a dataset must be a JSON object");
    std::optional<std::set<std::string>> only_keys;
    if (tables) only_keys.emplace(tables->begin(), tables->end());
    registry::with_store(handle,
                         [&](Store& store) { store_backup::WorkspaceBackup(store).replace_dataset(value, only_keys); });
}

std::string workspace_dataset_revision(Handle handle) {
    return registry::with_store(handle,
                                [](Store& store) { return store_backup::WorkspaceBackup(store).dataset_revision(); });
}

}  // namespace orvik_bridge::api::backup
