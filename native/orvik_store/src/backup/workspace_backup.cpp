#include "orvik_store/backup/workspace_backup.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_groups.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "orvik_store/quotes/side_revisions.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::backup {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

constexpr const char* kLanExpenseReceiptsSql =
    "SELECT * FROM expense_command_receipts WHERE CASE WHEN json_valid(result_json) THEN "
    "COALESCE(json_extract(result_json,'$.action'),'') ELSE '' END != 'evidence'";

sqlite::Statement dump_prepare(store::Store& store, const std::string& sql) {
    auto statement = store.connection().prepare(sql);
    if (sqlite3_bind_parameter_count(statement.handle()) != 0) {
        throw store::StoreError::sqlite(SQLITE_MISUSE, "a table read takes no parameters");
    }
    return statement;
}

std::vector<json> dump_rows_of(store::Store& store, const schema::TableSpec& table, const std::string& sql) {
    auto statement = dump_prepare(store, sql);
    std::vector<json> rows;
    while (statement.step()) rows.push_back(store::read_row(table, statement));
    return rows;
}

// The rows as camelCase objects, read straight from the statement: the column
// names are converted once per table rather than once per row.
json dump_camel_rows(store::Store& store, const schema::TableSpec& table, const std::string& sql) {
    auto statement = dump_prepare(store, sql);
    std::vector<std::pair<std::string, int>> columns;
    json rows = json::array();
    while (statement.step()) {
        if (columns.empty()) {
            for (const auto& column : table.columns) {
                const int index = statement.column_index(column.name);
                // A missing column fails as the row reader fails.
                if (index < 0) store::read_row(table, statement);
                columns.emplace_back(camel_case(column.name), index);
            }
        }
        json row = json::object();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            row[columns[i].first] = store::column_json(table.columns[i], statement, columns[i].second);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string dump_all_sql(const schema::TableSpec& table) {
    return "SELECT * FROM " + sqlite::quote_identifier(table.name);
}

// Lines sort by their number; anything that is not a whole number of the
// signed 64-bit range counts as 0.
std::int64_t dump_line_number(const json& line) {
    const json& number = Fields(line).at("lineNumber");
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? static_cast<std::int64_t>(value)
                   : 0;
    }
    if (number.is_number_integer()) return number.get<std::int64_t>();
    if (number.is_number_float()) {
        const double value = number.get<double>();
        if (!std::isfinite(value) || value != std::floor(value) || value < -9223372036854775808.0 ||
            value >= 9223372036854775808.0) {
            return 0;
        }
        return static_cast<std::int64_t>(value);
    }
    return 0;
}

// A document's id, the empty text when it is missing or not text.
std::string dump_document_id(const json& document) {
    const json& id = Fields(document).at("id");
    return id.is_string() ? id.get<std::string>() : std::string();
}

void dump_nest_lines(store::Store& store, json& dump, const LineTarget& target) {
    const schema::TableSpec& lines_table = schema_table(target.line_table);
    const std::string parent_member = camel_case(target.parent_column);
    std::map<std::string, std::vector<json>> groups;
    for (json& line : dump_camel_rows(store, lines_table, dump_all_sql(lines_table))) {
        if (target.key == "purchaseOrders") rename(line, false);
        const json& parent = Fields(line).at(parent_member);
        if (!parent.is_string()) continue;
        groups[parent.get<std::string>()].push_back(std::move(line));
    }
    const auto documents = dump.find(target.key);
    if (documents == dump.end() || !documents->is_array()) return;
    // Each document gets its own copy of its group; the last one takes it.
    std::map<std::string, std::size_t> takers;
    for (const json& document : *documents) {
        if (document.is_object()) ++takers[dump_document_id(document)];
    }
    for (json& document : *documents) {
        if (!document.is_object()) continue;
        const std::string id = dump_document_id(document);
        const auto group = groups.find(id);
        std::vector<json> lines;
        if (group != groups.end()) lines = --takers[id] == 0 ? std::move(group->second) : group->second;
        std::stable_sort(lines.begin(), lines.end(), [](const json& left, const json& right) {
            return dump_line_number(left) < dump_line_number(right);
        });
        document["lines"] = json(std::move(lines));
    }
}

}  // namespace

std::vector<json> WorkspaceBackup::all_rows(const schema::TableSpec& table) {
    return dump_rows_of(store_, table, dump_all_sql(table));
}

json WorkspaceBackup::build_dataset(const json& start) { return build_dataset_with_files(start, true); }

json WorkspaceBackup::build_lan_dataset() { return build_dataset_with_files(json::object(), false); }

json WorkspaceBackup::build_dataset_with_files(const json& start, bool full) {
    json dump = start.is_object() ? start : json::object();
    if (full) {
        dump["nativePolicyProposals"] = policy_proposals::snapshot(store_, Fields(start).at("nativePolicyProposals"));
    } else {
        dump.erase("nativePolicyProposals");
    }
    dump["terminalGroupOriginals"] =
        json(authority::terminal_group_originals(store_.connection(), store_.company_id()));
    dump["workspaceTerminals"] = json(authority::all_terminal_facts(store_, "workspace_terminals"));
    dump["saleOrigins"] = json(authority::all_terminal_facts(store_, "sync_sale_origins"));

    for (const DumpTable& entry : kDumpTables) {
        const schema::TableSpec& table = schema_table(entry.table);
        const bool lan_receipts = !full && entry.table == "expense_command_receipts";
        dump[std::string(entry.key)] =
            dump_camel_rows(store_, table, lan_receipts ? kLanExpenseReceiptsSql : dump_all_sql(table));
    }
    for (const LineTarget& target : kLineTargets) dump_nest_lines(store_, dump, target);

    const std::vector<json> settings_rows = all_rows(schema_table("company_settings"));
    if (!settings_rows.empty()) {
        json settings = camel_row(settings_rows.front());
        const json payload = json_object(Fields(settings).at("payload"));
        if (!payload.empty()) settings["payload"] = orvik_common::json::write_json(scrub_cloud_secrets(payload));
        dump["settings"] = std::move(settings);
    }
    return dump;
}

Bytes WorkspaceBackup::export_backup(const ExportRequest& request) {
    const json start = request.base != nullptr ? request.base->dataset() : json::object();
    OqzWriteInput input;
    input.dataset = build_dataset_with_files(start, true);
    input.app_version = request.app_version;
    input.company_name = request.company_name;
    input.created_at = request.created_at;
    input.backup_id = backup_id(request.created_at_ms);
    input.company_id = store_.company_id();
    if (request.base != nullptr) input.pending_mutations = request.base->pending_mutations();
    if (request.files) {
        input.files = *request.files;
    } else if (request.base != nullptr) {
        input.files = request.base->files();
    }
    input.attachments_index = request.attachments_index;
    if (!input.attachments_index && request.base != nullptr)
        input.attachments_index = request.base->attachments_index();
    input.product_images_index = request.product_images_index;
    if (!input.product_images_index && request.base != nullptr) {
        input.product_images_index = request.base->product_images_index();
    }
    try {
        return write_oqz_backup(input);
    } catch (const OqzError& error) {
        throw store::StoreError::backup(error.what());
    }
}

std::string WorkspaceBackup::dataset_revision() {
    std::vector<std::string_view> tables;
    for (const DumpTable& entry : kDumpTables) tables.push_back(entry.table);
    for (const LineTarget& target : kLineTargets) tables.push_back(target.line_table);
    tables.push_back("company_settings");

    std::string text;
    for (const std::string_view name : tables) {
        const schema::TableSpec& table = schema_table(name);
        auto statement = store_.connection().prepare(
            "SELECT COUNT(*), COALESCE(MAX(updated_at), ''), COALESCE(SUM(version), 0) FROM " +
            sqlite::quote_identifier(table.name));
        statement.step();
        if (!text.empty()) text += '|';
        text += std::string(table.name) + ':' + std::to_string(statement.column_int(0)) + ':' +
                statement.column_text(1) + ':' + std::to_string(statement.column_int(2));
    }
    for (const std::string& side :
         {outbox::retirements_revision(store_), causal_fields::revision(store_), quotes::conversions_revision(store_),
          quotes::reviews_revision(store_), document_snapshots::revision(store_)}) {
        text += '|';
        text += side;
    }
    return text;
}

}  // namespace orvik_store::backup
