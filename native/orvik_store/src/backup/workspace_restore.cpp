// Restoring a backup archive: the archive's business data replaces the
// workspace's, while what belongs to this installation stays.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/cloud_commands/restore_preparation.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::backup {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

// Settings sections holding the workspace's cloud connection: never taken
// from an archive.
constexpr std::array<const char*, 4> kKeptCloudSections{"serverBaseUrl", "storage", "sync", "endpoints"};

// Members of an archived settings row that are row fields; any other member is
// a section of the settings document.
constexpr std::array<const char*, 11> kSettingsRowMembers{
    "id",        "key",       "version",   "payload",    "currency",    "companyId",
    "createdAt", "updatedAt", "deletedAt", "dateFormat", "companyName",
};

struct RestoreOlderCheck {
    const char* key;
    const char* camel;
    const char* snake;
    const char* table;
};

constexpr std::array<RestoreOlderCheck, 3> kRestoreOlderChecks{{
    {"customers", "paymentTermsDays", "payment_terms_days", "customers"},
    {"suppliers", "paymentTermsDays", "payment_terms_days", "suppliers"},
    {"stockMovements", "reasonCode", "reason_code", "stock_movements"},
}};

const std::string* restore_text(const json& row, const char* name) {
    const json& value = Fields(row).at(name);
    return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

// The first text among the candidates, else the fallback.
std::string restore_first_text(std::initializer_list<const std::string*> candidates, const std::string& fallback) {
    for (const std::string* candidate : candidates)
        if (candidate != nullptr) return *candidate;
    return fallback;
}

bool restore_is_settings_row_member(const std::string& name) {
    for (const char* member : kSettingsRowMembers)
        if (name == member) return true;
    return false;
}

OqzRestoreReport restore_counts(const json& dump) {
    OqzRestoreReport report;
    for (const DumpTable& entry : kDumpTables) {
        const json& rows = Fields(dump).at(entry.key);
        if (!rows.is_array() || rows.empty()) continue;
        report.restored_collections[std::string(entry.key)] = rows.size();
        report.total_rows += rows.size();
        if (!line_target(entry.key)) continue;
        for (const json& document : rows) {
            const json& lines = Fields(document).at("lines");
            if (lines.is_array()) report.total_rows += lines.size();
        }
    }
    for (const std::string& name : counted_collections()) {
        if (report.restored_collections.contains(name)) continue;
        const json& rows = Fields(dump).at(name);
        if (!rows.is_array()) continue;
        std::uint64_t objects = 0;
        for (const json& row : rows)
            if (row.is_object()) ++objects;
        if (objects > 0) report.carried_collections[name] = objects;
    }
    return report;
}

}  // namespace

void request_refresh_for_older_archive(store::Store& store, const json& dump) {
    std::vector<std::string> tables;
    for (const RestoreOlderCheck& check : kRestoreOlderChecks) {
        const json& rows = Fields(dump).at(check.key);
        if (!rows.is_array()) continue;
        for (const json& row : rows) {
            if (row.is_object() && !row.contains(check.camel) && !row.contains(check.snake)) {
                tables.emplace_back(check.table);
                break;
            }
        }
    }
    if (!tables.empty()) column_refresh::request(store.connection(), tables);
}

json WorkspaceBackup::restored_settings_row(const json& archived, const std::string& manifest_created_at) {
    const std::vector<json> current_rows = all_rows(schema_table("company_settings"));
    const json current = current_rows.empty() ? json::object() : current_rows.front();

    const json current_document = current_rows.empty() ? json::object() : json_object(Fields(current).at("payload"));
    json archived_document = json_object(Fields(archived).at("payload"));
    for (const auto& [name, value] : archived.items()) {
        if (!restore_is_settings_row_member(name)) archived_document[name] = value;
    }
    json merged = scrub_cloud_secrets(archived_document);
    for (const char* section : kKeptCloudSections) {
        merged.erase(section);
        if (current_document.contains(section)) merged[section] = current_document.at(section);
    }

    json row = json::object();
    row["id"] = restore_first_text({restore_text(current, "id"), restore_text(archived, "id")}, "desktop");
    row["companyId"] = store_.company_id();
    row["createdAt"] = restore_first_text({restore_text(current, "created_at"), restore_text(archived, "createdAt")},
                                          manifest_created_at);
    row["updatedAt"] = orvik_common::time::now_iso8601_utc();
    const json& version = Fields(current).at("version");
    row["version"] = version.is_number_integer() ? version.get<std::int64_t>() + 1 : 1;
    row["key"] = restore_first_text({restore_text(current, "key"), restore_text(archived, "key")}, "desktop");
    row["companyName"] =
        restore_first_text({restore_text(archived, "companyName"), restore_text(current, "company_name")}, "");
    row["currency"] =
        restore_first_text({restore_text(archived, "currency"), restore_text(current, "currency")}, "TZS");
    row["dateFormat"] =
        restore_first_text({restore_text(archived, "dateFormat"), restore_text(current, "date_format")}, "iso");
    if (!(archived_document.empty() && merged.empty())) row["payload"] = orvik_common::json::write_json(merged);
    return row;
}

OqzRestoreReport WorkspaceBackup::restore(const OqzBackup& archive) {
    const json& dump = archive.dataset();
    OqzRestoreReport report = restore_counts(dump);

    // The dump is read in place: a copy of a large workspace's rows would cost
    // as much as writing them.
    static const json kNoDump = json::object();
    const json& source = dump.is_object() ? dump : kNoDump;
    const json& settings = Fields(dump).at("settings");
    const json* archived_row = nullptr;
    if (settings.is_object()) {
        archived_row = &settings;
    } else if (settings.is_array() && !settings.empty() && settings.front().is_object()) {
        archived_row = &settings.front();
    }
    std::optional<json> restored_settings;
    if (archived_row != nullptr)
        restored_settings = restored_settings_row(*archived_row, archive.manifest().created_at);
    RestoreView view;
    view.settings = restored_settings ? &*restored_settings : nullptr;

    store_.transaction([&](store::Store& store) {
        cloud_commands::prepare_restore(store);
        if (const json* proposals = Fields(dump).find("nativePolicyProposals")) {
            if (!proposals->is_array()) throw store::StoreError::write_refused("Invalid archived policy proposals.");
            policy_proposals::restore_archived(store, *proposals);
        }
        store.with_replication([&](store::Store&) { replace_dump(source, std::nullopt, &view); });
        request_refresh_for_older_archive(store, dump);
    });
    return report;
}

OqzRestoreReport WorkspaceBackup::restore_bytes(const Bytes& bytes) {
    std::optional<OqzBackup> archive;
    try {
        archive.emplace(read_oqz_backup(bytes));
    } catch (const OqzError& error) {
        throw store::StoreError::backup(error.what());
    }
    return restore(*archive);
}

}  // namespace orvik_store::backup
