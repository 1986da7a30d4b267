#include "workspace_fixture.hpp"

#include <algorithm>

#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/entity_repository.hpp"

namespace orvik_store::backup_test {

json filled_row(const schema::TableSpec& table, const std::string& id, const std::string& parent) {
    json row = json::object();
    for (const auto& column : table.columns) {
        const std::string name(column.name);
        if (name == "id") {
            row[name] = id;
        } else if (name == "company_id") {
            row[name] = kDumpCompany;
        } else if (name == "deleted_at") {
            continue;
        } else if (name == "created_at" || name == "updated_at") {
            row[name] = kDumpStamp;
        } else if (name == "version") {
            row[name] = 1;
        } else if (name == "sales_order_id" || name == "sales_quote_id" || name == "purchase_order_id" ||
                   name == "restaurant_order_id") {
            row[name] = parent;
        } else if (column.is_boolean()) {
            row[name] = true;
        } else if (column.sql_type == "INTEGER") {
            row[name] = 3;
        } else if (column.sql_type == "REAL") {
            row[name] = 2.5;
        } else {
            row[name] = name + "-" + id;
        }
    }
    return row;
}

void fill_every_table(store::Store& store) {
    for (const auto& entry : backup::kDumpTables) {
        const auto& table = backup::schema_table(entry.table);
        store.entity(entry.table).upsert(filled_row(table, std::string(entry.table) + "-1"));
        if (const auto target = backup::line_target(entry.key)) {
            const auto& lines = backup::schema_table(target->first);
            const std::string parent = std::string(entry.table) + "-1";
            for (int n : {1, 2}) {
                json line = filled_row(lines, std::string(target->first) + "-" + std::to_string(n), parent);
                line["line_number"] = n;
                store.entity(target->first).upsert(line);
            }
        }
    }
    json settings = filled_row(backup::schema_table("company_settings"), "settings-1");
    settings["payload"] = R"({"currency":"EUR"})";
    store.entity("company_settings").upsert(settings);
}

json rows_by_table(store::Store& store) {
    backup::WorkspaceBackup backup(store);
    json all = json::object();
    auto add = [&](std::string_view name) {
        all[std::string(name)] = json(backup.all_rows(backup::schema_table(name)));
    };
    for (const auto& entry : backup::kDumpTables) add(entry.table);
    for (const auto& target : backup::kLineTargets) add(target.line_table);
    add("company_settings");
    return all;
}

std::map<std::string, std::vector<std::string>> every_table_text(store::Store& store) {
    std::vector<std::string> names;
    auto tables = store.connection().prepare(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (tables.step()) names.push_back(tables.column_text(0));
    std::map<std::string, std::vector<std::string>> all;
    for (const std::string& name : names) {
        auto rows = store.connection().prepare("SELECT * FROM " + sqlite::quote_identifier(name));
        std::vector<std::string>& texts = all[name];
        while (rows.step()) {
            std::string text;
            for (int i = 0; i < rows.column_count(); ++i) {
                text += rows.is_null(i) ? std::string("NULL") : "'" + rows.column_text(i) + "'";
                text += '|';
            }
            texts.push_back(std::move(text));
        }
        std::sort(texts.begin(), texts.end());
    }
    return all;
}

}  // namespace orvik_store::backup_test
