#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <utility>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_groups.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/list_query/sales_order_search.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::backup {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

std::string replace_exported_at(const json& dump) {
    const json& value = Fields(dump).at("exportedAt");
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return orvik_common::json::write_json(value);
}

// The dumped value as the column takes it; null when the member is dropped.
json replace_column_value(const schema::ColumnSpec& column, const json& value) {
    if (value.is_null() || value.is_array() || value.is_object()) return nullptr;
    if (column.is_boolean() && value.is_number()) {
        return value.is_number_float() ? value.get<double>() != 0.0 : value.get<std::int64_t>() != 0;
    }
    if (column.sql_type == "REAL") {
        if (value.is_number_unsigned()) {
            const auto unsigned_value = value.get<std::uint64_t>();
            if (unsigned_value < (std::uint64_t{1} << 63)) return static_cast<double>(unsigned_value);
            return value;
        }
        if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
    }
    return value;
}

json replace_placeholder(const schema::ColumnSpec& column) {
    if (column.sql_type == "INTEGER") return column.is_boolean() ? json(false) : json(0);
    if (column.sql_type == "REAL") return 0.0;
    return "";
}

bool replace_keyed_by_id(const schema::TableSpec& table) { return table.key.size() == 1 && table.key[0] == "id"; }

// The document's member, or null when it has none.
json replace_member_or_null(const json& document, const char* name) { return Fields(document).at(name); }

}  // namespace

void WorkspaceBackup::replace_dataset(const json& dump, const std::optional<std::set<std::string>>& only_keys) {
    store_.with_replication([&](store::Store&) { replace_replicated_dataset(dump, only_keys); });
}

void WorkspaceBackup::replace_replicated_dataset(const json& dump,
                                                 const std::optional<std::set<std::string>>& only_keys) {
    replace_dump(dump, only_keys, nullptr);
}

void WorkspaceBackup::replace_dump(const json& dump, const std::optional<std::set<std::string>>& only_keys,
                                   const RestoreView* restore_view) {
    static const json kNoRows = json::array();
    const std::string exported_at = replace_exported_at(dump);
    const bool orders_rewritten = !only_keys || only_keys->contains("salesOrders");
    store_.transaction([&](store::Store& store) {
        // The search index is filled again once every row is in.
        if (orders_rewritten) list_query::drop_sales_order_search(store.connection());
        authority::merge_terminal_facts(store, dump);
        const json& originals = Fields(dump).at("terminalGroupOriginals");
        if (originals.is_array()) {
            for (const json& original : originals) {
                const json& dependency = Fields(Fields(original).at("payload")).at("__terminal_sale_dependency");
                authority::remember_terminal_group(store.connection(), store.company_id(), dependency, original);
            }
        }

        for (const DumpTable& entry : kDumpTables) {
            if (only_keys && !only_keys->contains(std::string(entry.key))) continue;
            const json* found = Fields(dump).find(entry.key);
            if (found == nullptr && restore_view != nullptr) found = &kNoRows;
            if (found == nullptr || !found->is_array()) continue;
            const json& rows = *found;
            const schema::TableSpec& table = schema_table(entry.table);
            clear(table);
            const auto target = line_target(entry.key);
            if (target) clear(schema_table(target->first));
            std::unordered_set<std::string> written_since_clear;
            std::unordered_set<std::string> ids_since_clear;
            std::unordered_set<std::string> line_ids_since_clear;
            for (const json& row : rows) {
                if (!row.is_object()) continue;
                write_row(table, row, exported_at, &ids_since_clear);
                write_lines(entry.key, row, exported_at, &written_since_clear, &line_ids_since_clear);
            }
        }

        if (!only_keys || only_keys->contains("settings")) {
            const json& settings = restore_view != nullptr && restore_view->settings != nullptr
                                       ? *restore_view->settings
                                       : Fields(dump).at("settings");
            std::optional<std::vector<const json*>> rows;
            if (settings.is_array()) {
                rows.emplace();
                for (const json& row : settings) {
                    if (row.is_object()) rows->push_back(&row);
                }
            } else if (settings.is_object()) {
                rows.emplace(1, &settings);
            }
            if (rows) {
                const schema::TableSpec& table = schema_table("company_settings");
                clear(table);
                for (const json* row : *rows) insert_tolerantly(table, *row, exported_at);
            }
        }

        outbox::enforce_retirements(store);
        causal_fields::reproject_all(store);
        document_snapshots::reproject_all(store);
        if (orders_rewritten) list_query::ensure_sales_order_search(store.connection());
    });
}

void WorkspaceBackup::clear(const schema::TableSpec& table) {
    store_.connection().exec("DELETE FROM " + sqlite::quote_identifier(table.name));
    store_.note_change(table.name);
}

void WorkspaceBackup::insert_tolerantly(const schema::TableSpec& table, const json& row,
                                        const std::string& exported_at) {
    write_row(table, row, exported_at, nullptr);
}

void WorkspaceBackup::write_row(const schema::TableSpec& table, const json& row, const std::string& exported_at,
                                std::unordered_set<std::string>* ids_since_clear) {
    json written = json::object();
    for (const auto& [name, value] : row.items()) {
        const std::string column_name = snake_case(name);
        const schema::ColumnSpec* column = table.column(column_name);
        if (column == nullptr) continue;
        json converted = replace_column_value(*column, value);
        if (converted.is_null()) {
            // A later member of the same column that is dropped leaves the earlier one.
            continue;
        }
        written[column_name] = std::move(converted);
    }

    if (table.column("created_at") != nullptr || table.column("updated_at") != nullptr) {
        std::string fallback = exported_at;
        json time = fallback;
        if (written.contains("updated_at")) {
            time = written["updated_at"];
        } else if (written.contains("created_at")) {
            time = written["created_at"];
        }
        if (table.column("created_at") != nullptr && !written.contains("created_at")) written["created_at"] = time;
        if (table.column("updated_at") != nullptr && !written.contains("updated_at")) written["updated_at"] = time;
    }
    if (table.column("company_id") != nullptr) written["company_id"] = store_.company_id();
    for (const schema::ColumnSpec& column : table.columns) {
        if (column.nullable || column.default_sql != nullptr) continue;
        const std::string name(column.name);
        if (!written.contains(name)) written[name] = replace_placeholder(column);
    }

    if (outbox::row_is_retired(store_, table.name, written)) return;
    store::EntityRepository repository(store_, table.name);
    // Only a table keyed by its id alone is sure to hold no row of an id
    // that was not written since it was emptied.
    const json& id = Fields(written).at("id");
    if (ids_since_clear != nullptr && replace_keyed_by_id(table) && id.is_string() &&
        ids_since_clear->insert(id.get<std::string>()).second) {
        repository.upsert_unstored(written);
        return;
    }
    repository.upsert(written);
}

std::size_t WorkspaceBackup::restore_lines(std::string_view key, const json& document, const std::string& exported_at) {
    return write_lines(key, document, exported_at, nullptr, nullptr);
}

std::size_t WorkspaceBackup::write_lines(std::string_view key, const json& document, const std::string& exported_at,
                                         std::unordered_set<std::string>* written_since_clear,
                                         std::unordered_set<std::string>* line_ids_since_clear) {
    const auto target = line_target(key);
    if (!target) return 0;
    const json& lines = Fields(document).at("lines");
    const json& id = Fields(document).at("id");
    if (!lines.is_array() || lines.empty() || !id.is_string()) return 0;
    const std::string& document_id = id.get_ref<const std::string&>();

    const schema::TableSpec& table = schema_table(target->first);
    // Right after the line table was emptied only a document written again
    // under the same id can have stored lines, so the delete is skipped.
    const bool may_have_lines = written_since_clear == nullptr || !written_since_clear->insert(document_id).second;
    if (may_have_lines) {
        auto statement = store_.connection().prepare("DELETE FROM " + sqlite::quote_identifier(table.name) + " WHERE " +
                                                     sqlite::quote_identifier(target->second) + " = ?1");
        statement.bind(1, document_id);
        statement.execute();
    }
    store_.note_change(table.name);

    const std::string parent_member = camel_case(target->second);
    const json& company = Fields(document).at("companyId");
    std::size_t written = 0;
    std::int64_t position = 0;
    for (const json& element : lines) {
        ++position;
        if (!element.is_object()) continue;
        json line = element;
        line[parent_member] = document_id;
        line["companyId"] = company.is_null() ? json(store_.company_id()) : company;
        if (Fields(line).at("version").is_null()) line["version"] = 1;
        if (Fields(line).at("lineNumber").is_null()) line["lineNumber"] = position;
        for (const char* time : {"createdAt", "updatedAt"}) {
            if (Fields(line).at(time).is_null()) line[time] = replace_member_or_null(document, time);
        }
        if (key == "purchaseOrders") rename(line, true);
        write_row(table, line, exported_at, line_ids_since_clear);
        ++written;
    }
    return written;
}

}  // namespace orvik_store::backup
