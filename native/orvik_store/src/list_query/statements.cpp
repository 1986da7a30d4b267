#include "list_query/statements.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"

namespace orvik_store::list_query {

namespace {

using nlohmann::json;

sqlite::Statement prepare_bound(sqlite::Connection& connection, const Sql& sql) {
    sqlite::Statement statement = connection.prepare(sql.text);
    const int needed = sqlite3_bind_parameter_count(statement.handle());
    const auto given = static_cast<int>(sql.parameters.size());
    if (given != needed) {
        throw store::StoreError::sqlite(SQLITE_RANGE, "Wrong number of parameters passed to query. Got " +
                                                          std::to_string(given) + ", needed " + std::to_string(needed));
    }
    statement.bind_all(sql.parameters);
    return statement;
}

int named_column(const sqlite::Statement& statement, const std::string& name) {
    const int index = statement.column_index(name);
    if (index < 0) throw store::StoreError::sqlite(SQLITE_RANGE, "Invalid column name: " + name);
    return index;
}

json real_json(double value) { return std::isfinite(value) ? json(value) : json(); }

}  // namespace

PageRows::PageRows() = default;
PageRows::~PageRows() = default;
PageRows::PageRows(PageRows&&) noexcept = default;
PageRows& PageRows::operator=(PageRows&&) noexcept = default;

std::vector<ResultRow> run(sqlite::Connection& connection, const Sql& sql) {
    sqlite::Statement statement = prepare_bound(connection, sql);
    std::vector<ResultRow> rows;
    while (statement.step()) {
        const int columns = statement.column_count();
        ResultRow row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(statement.column_value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

PageRows read_page(sqlite::Connection& connection, const Request& request, const Sql& sql, std::size_t key_count) {
    const ListDefinition& def = *request.definition;
    const schema::TableSpec* table = schema::table(def.table);
    if (table == nullptr) throw store::StoreError::unknown_table(std::string(def.table));

    sqlite::Statement statement = prepare_bound(connection, sql);
    PageRows page;
    bool resolved = false;
    std::vector<int> fact_columns;
    std::vector<int> key_columns;
    int group_column = -1;
    while (statement.step()) {
        if (!resolved) {
            for (std::size_t i = 0; i < def.facts.size(); ++i)
                fact_columns.push_back(named_column(statement, "lq_f" + std::to_string(i)));
            for (std::size_t i = 0; i < key_count; ++i)
                key_columns.push_back(named_column(statement, "lq_k" + std::to_string(i)));
            group_column = named_column(statement, "lq_g");
            resolved = true;
        }
        page.rows.push_back(store::read_row(*table, statement));
        json facts = json::object();
        for (std::size_t i = 0; i < def.facts.size(); ++i)
            facts[std::string(def.facts[i].name)] = value_ref_json(statement, fact_columns[i]);
        page.facts.push_back(std::move(facts));
        json key = value_ref_json(statement, group_column);
        const bool stub = key.is_string() && std::find(request.collapsed.begin(), request.collapsed.end(),
                                                       key.get_ref<const std::string&>()) != request.collapsed.end();
        page.keys.push_back(std::move(key));
        page.stubs.push_back(stub);
        json cursor = json::array();
        for (const int column : key_columns) cursor.push_back(value_ref_json(statement, column));
        page.cursors.push_back(std::move(cursor));
    }
    statement.reset();
    return page;
}

json value_ref_json(const sqlite::Statement& statement, int column) {
    switch (statement.column_type(column)) {
        case SQLITE_INTEGER:
            return statement.column_int(column);
        case SQLITE_FLOAT:
            return real_json(statement.column_double(column));
        case SQLITE_TEXT:
            return store::valid_utf8(statement.column_text(column));
        default:
            return json();  // NULL and BLOB
    }
}

json to_json(const sqlite::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return real_json(*d);
    if (const auto* s = std::get_if<std::string>(&value)) return store::valid_utf8(*s);
    return json();
}

}  // namespace orvik_store::list_query
