#include "orvik_store/store/row_text.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"

namespace orvik_store::store {

namespace {

// One printed key: the column, its place in the result and its quoted name.
struct TextColumn {
    const schema::ColumnSpec* catalogued = nullptr;
    int index = -1;
    std::string key;  // "\"name\":"
};

std::vector<TextColumn> text_columns(const schema::TableSpec& table, const sqlite::Statement& statement) {
    std::vector<TextColumn> columns;
    columns.reserve(table.columns.size());
    for (const auto& column : table.columns) {
        const int index = statement.column_index(column.name);
        if (index < 0) throw StoreError::sqlite(SQLITE_RANGE, "Invalid column name: " + std::string(column.name));
        TextColumn text{&column, index, {}};
        orvik_common::json::append_json_string(text.key, column.name);
        text.key += ':';
        columns.push_back(std::move(text));
    }
    // The writer prints object keys in ascending byte order.
    std::sort(columns.begin(), columns.end(),
              [](const TextColumn& a, const TextColumn& b) { return a.catalogued->name < b.catalogued->name; });
    return columns;
}

void append_text_value(std::string& out, sqlite3_stmt* handle, int index) {
    const auto* bytes = sqlite3_column_text(handle, index);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, index));
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // Plain ASCII needs no check and no copy; anything else goes through the
    // same repair as a read row.
    const bool ascii = std::all_of(bytes, bytes + size, [](unsigned char c) { return c < 0x80; });
    orvik_common::json::append_json_string(out, ascii ? text : std::string_view(valid_utf8(text)));
}

void append_value(std::string& out, const TextColumn& column, sqlite3_stmt* handle) {
    switch (sqlite3_column_type(handle, column.index)) {
        case SQLITE_NULL:
            out += "null";
            return;
        case SQLITE_INTEGER: {
            const std::int64_t value = sqlite3_column_int64(handle, column.index);
            if (column.catalogued->is_boolean()) {
                out += value != 0 ? "true" : "false";
            } else {
                out += std::to_string(value);
            }
            return;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(handle, column.index);
            if (!std::isfinite(value)) {
                out += "null";
            } else {
                orvik_common::json::append_json(out, nlohmann::json(value));
            }
            return;
        }
        default:
            // Text, and blobs read as their bytes.
            append_text_value(out, handle, column.index);
            return;
    }
}

}  // namespace

std::string rows_text(const schema::TableSpec& table, sqlite::Statement& statement) {
    std::string out = "[";
    std::vector<TextColumn> columns;
    bool first_row = true;
    while (statement.step()) {
        if (first_row) columns = text_columns(table, statement);
        if (!first_row) out += ',';
        first_row = false;
        out += '{';
        bool first_key = true;
        for (const auto& column : columns) {
            if (!first_key) out += ',';
            first_key = false;
            out += column.key;
            append_value(out, column, statement.handle());
        }
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace orvik_store::store
