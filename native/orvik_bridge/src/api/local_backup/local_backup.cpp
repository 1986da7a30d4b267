#include "orvik_bridge/api/local_backup/local_backup.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "api/backup/backup_files.hpp"
#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::local_backup {

using error::BridgeError;
using nlohmann::json;
using orvik_common::json::Fields;
namespace fs = std::filesystem;

namespace {

std::string local_file_name(const std::string& path) { return fs::path(path).filename().string(); }

std::string_view local_stem(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string_view(name) : std::string_view(name).substr(0, dot);
}

// The workspace's name and its product picture rows, read in one job.
struct LocalWorkspaceFacts {
    std::string name;
    std::vector<json> product_images;
};

LocalWorkspaceFacts local_workspace_facts(Handle handle) {
    return registry::with_store(handle, [](orvik_store::store::Store& store) {
        LocalWorkspaceFacts facts;
        const std::vector<json> settings = store.entity("company_settings").all();
        if (!settings.empty()) {
            const json& name = Fields(settings.front()).at("company_name");
            if (name.is_string()) facts.name = orvik_core::text::trim_white_space(name.get<std::string>());
        }
        if (facts.name.empty()) facts.name = kUnnamedWorkspace;
        facts.product_images = store.entity("product_images").all();
        return facts;
    });
}

std::string local_stamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
    return text;
}

// The first free "orvik-{stamp}.oqz", "orvik-{stamp}-2.oqz", ...
std::string local_free_path(const std::string& folder, const std::string& stamp) {
    for (std::uint64_t counter = 1;; ++counter) {
        const std::string name =
            "orvik-" + stamp + (counter == 1 ? std::string() : "-" + std::to_string(counter)) + ".oqz";
        const std::string path = (fs::path(folder) / name).string();
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return path;
    }
}

bool local_is_regular_file(const std::string& path) {
    std::error_code code;
    return fs::is_regular_file(fs::status(path, code));
}

// The attachment files the index names, and the index as compact JSON text.
std::optional<std::string> local_staple_attachments(const std::string& folder,
                                                    std::vector<backup::OqzStapledFile>& files) {
    const std::string index_path = (fs::path(folder) / "index.json").string();
    if (!local_is_regular_file(index_path)) return std::nullopt;
    std::string text;
    std::string failure;
    if (!backup::read_whole_file(index_path, text, failure))
        throw BridgeError("could not read " + index_path + ": " + failure);
    json index;
    try {
        index = orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& parse_error) {
        throw BridgeError(index_path + " is not valid JSON: " + parse_error.what());
    }
    if (!index.is_object())
        throw BridgeError(index_path + " is not an attachments index (expected an object keyed by document id)");
    for (const auto& [document, records] : index.items()) {
        if (!records.is_array()) continue;
        for (const json& record : records) {
            const json& file_path = Fields(record).at("filePath");
            if (!file_path.is_string() || !backup::plain_relative_name(file_path.get<std::string>())) continue;
            const std::string joined = (fs::path(folder) / file_path.get<std::string>()).string();
            if (!local_is_regular_file(joined)) continue;
            files.push_back({backup::kAttachmentsPrefix + file_path.get<std::string>(), joined});
        }
    }
    return orvik_common::json::write_json(index);
}

std::string local_product_images(const std::string& folder, const std::vector<json>& rows,
                                 std::vector<backup::OqzStapledFile>& files) {
    json index = json::array();
    for (const json& row : rows) {
        index.push_back(row);
        const json& status = Fields(row).at("status");
        if (status.is_string() && status.get_ref<const std::string&>() == "removed") continue;
        const json& media_id = Fields(row).at("media_id");
        if (!media_id.is_string() || !backup::plain_relative_name(media_id.get<std::string>())) continue;
        const std::string joined = (fs::path(folder) / media_id.get<std::string>()).string();
        if (local_is_regular_file(joined))
            files.push_back({backup::kMediaPrefix + media_id.get<std::string>(), joined});
    }
    return orvik_common::json::write_json(index);
}

LocalBackupEntry local_describe(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw BridgeError("could not read " + path + ": " + backup::system_error_text(errno));
    LocalBackupEntry entry;
    entry.path = path;
    entry.file_name = local_file_name(path);
    entry.size_bytes = static_cast<std::int64_t>(info.st_size);
    const auto modified =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
    entry.modified_at = orvik_common::time::iso8601_utc(modified);

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        entry.error = backup::system_error_text(errno);
        return entry;
    }
    try {
        const orvik_store::backup::OqzManifest manifest = orvik_store::backup::read_oqz_manifest(file);
        if (!manifest.company_name.empty()) entry.company_name = manifest.company_name;
        if (!manifest.created_at.empty()) entry.created_at = manifest.created_at;
        if (!manifest.app_version.empty()) entry.app_version = manifest.app_version;
        std::int64_t total = 0;
        for (const auto& [name, count] : manifest.item_counts) total += count;
        entry.item_count = total;
    } catch (const orvik_store::backup::OqzError& read_error) {
        entry.error = read_error.what();
    }
    return entry;
}

}  // namespace

bool is_backup_file_name(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.size() - dot != 4) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return extension == "oqz";
}

std::vector<LocalBackupEntry> list_local_backups(const std::string& folder) {
    std::error_code code;
    if (!fs::is_directory(fs::status(folder, code))) return {};
    fs::directory_iterator it(folder, code);
    if (code) throw BridgeError("could not read the backup folder " + folder + ": " + code.message());
    std::vector<LocalBackupEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(code)) {
        if (code) throw BridgeError("could not read the backup folder: " + code.message());
        const fs::path& path = it->path();
        if (!is_backup_file_name(path.filename().string())) continue;
        std::error_code status_code;
        if (!fs::is_regular_file(fs::status(path, status_code))) continue;
        entries.push_back(local_describe(path.string()));
    }
    if (code) throw BridgeError("could not read the backup folder: " + code.message());
    std::stable_sort(entries.begin(), entries.end(), [](const LocalBackupEntry& a, const LocalBackupEntry& b) {
        const std::string& key_a = a.created_at ? *a.created_at : a.modified_at;
        const std::string& key_b = b.created_at ? *b.created_at : b.modified_at;
        if (key_a != key_b) return key_a > key_b;
        // Names compare without their extension, so "x-2.oqz", made after
        // "x.oqz" in the same second, comes first.
        return local_stem(a.file_name) > local_stem(b.file_name);
    });
    return entries;
}

LocalBackupEntry describe_local_backup(const std::string& path) {
    if (!local_is_regular_file(path)) throw BridgeError(path + " is not a file");
    return local_describe(path);
}

LocalBackupEntry create_local_backup(Handle handle, const std::string& folder, const LocalBackupRequest& request) {
    LocalWorkspaceFacts facts = local_workspace_facts(handle);
    const auto now = std::chrono::system_clock::now();
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) throw BridgeError("could not create the backup folder " + folder + ": " + code.message());
    const std::string path = local_free_path(folder, local_stamp(now));

    backup::OqzExport request_export;
    request_export.app_version = request.app_version;
    request_export.workspace_name = facts.name;
    request_export.created_at = orvik_common::time::iso8601_utc(now);
    request_export.created_at_micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    request_export.base_archive = request.base_archive;
    if (request.attachments_dir)
        request_export.attachments_index = local_staple_attachments(*request.attachments_dir, request_export.files);
    if (request.media_dir)
        request_export.product_images_index =
            local_product_images(*request.media_dir, facts.product_images, request_export.files);
    backup::export_oqz_backup(handle, path, std::move(request_export));
    return local_describe(path);
}

LocalRestoreSummary restore_local_backup(Handle handle, const std::string& path,
                                         const std::optional<std::string>& attachments_dir,
                                         const std::optional<std::string>& media_dir) {
    LocalRestoreSummary summary;
    summary.restore = backup::restore_oqz_backup(handle, path);
    std::optional<std::string> index_path;
    if (attachments_dir) index_path = (fs::path(*attachments_dir) / "index.json").string();
    summary.files = static_cast<std::int64_t>(backup::unpack_oqz_files(path, attachments_dir, media_dir, index_path));
    return summary;
}

void delete_local_backup(const std::string& path) {
    if (!is_backup_file_name(local_file_name(path)))
        throw BridgeError(path + " is not a Orvik backup (.oqz), so it was left alone");
    if (std::remove(path.c_str()) != 0)
        throw BridgeError("could not delete " + path + ": " + backup::system_error_text(errno));
}

}  // namespace orvik_bridge::api::local_backup
