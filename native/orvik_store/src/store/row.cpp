#include "orvik_store/store/row.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "orvik_common/text/utf8.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::store {

using nlohmann::json;

namespace {

// The table's column positions in ascending name order, the order of a row
// object's map: filled in that order, the object is built without searches.
const std::vector<std::size_t>& row_columns_by_name(const schema::TableSpec& table) {
    struct Known {
        const schema::ColumnSpec* columns;
        std::vector<const char*> names;  // each column name's text, to tell a reused address apart
        std::vector<std::size_t> order;
    };
    thread_local std::vector<Known> known;
    const auto same = [&](const Known& k) {
        if (k.columns != table.columns.data() || k.names.size() != table.columns.size()) return false;
        for (std::size_t i = 0; i < k.names.size(); ++i)
            if (k.names[i] != table.columns[i].name.data()) return false;
        return true;
    };
    for (const auto& k : known)
        if (same(k)) return k.order;
    Known entry{table.columns.data(), {}, {}};
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        entry.names.push_back(table.columns[i].name.data());
        entry.order.push_back(i);
    }
    std::sort(entry.order.begin(), entry.order.end(),
              [&](std::size_t a, std::size_t b) { return table.columns[a].name < table.columns[b].name; });
    if (known.size() >= 256) known.clear();
    known.push_back(std::move(entry));
    return known.back().order;
}

}  // namespace

Columns columns_of(const schema::TableSpec& table, const json& row) {
    Columns columns;
    if (!row.is_object() || row.empty()) return columns;
    columns.reserve(row.size());
    for (const auto& column : table.columns)
        if (row.contains(column.name)) columns.push_back(&column);
    // Column names are unique, so a key is unknown only when fewer matched.
    if (columns.size() != row.size()) {
        for (const auto& item : row.items()) {
            if (table.column(item.key()) == nullptr)
                throw StoreError::unknown_column(std::string(table.name), item.key());
        }
    }
    return columns;
}

ColumnValues column_values_of(const schema::TableSpec& table, const json& row) {
    ColumnValues found;
    if (!row.is_object() || row.empty()) return found;
    // Both the row's keys and the names by order ascend: one merge finds each key's column.
    const auto& order = row_columns_by_name(table);
    thread_local std::vector<const json*> by_position;
    by_position.assign(table.columns.size(), nullptr);
    std::size_t next = 0;
    for (const auto& [key, value] : row.get_ref<const json::object_t&>()) {
        const std::string_view name(key);
        while (next < order.size() && table.columns[order[next]].name < name) ++next;
        if (next == order.size() || table.columns[order[next]].name != name)
            throw StoreError::unknown_column(std::string(table.name), key);
        by_position[order[next++]] = &value;
    }
    found.columns.reserve(row.size());
    found.values.reserve(row.size());
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (by_position[i] == nullptr) continue;
        found.columns.push_back(&table.columns[i]);
        found.values.push_back(by_position[i]);
    }
    return found;
}

std::vector<sqlite::Value> values_of(const schema::TableSpec& table, const json& row, const Columns& columns) {
    std::vector<sqlite::Value> values;
    values.reserve(columns.size());
    for (const auto* column : columns) values.push_back(to_sql(table.name, column->name, row.at(column->name)));
    return values;
}

sqlite::Value to_sql(std::string_view table, std::string_view column, const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return std::monostate{};
        case json::value_t::boolean:
            return std::int64_t{value.get<bool>() ? 1 : 0};
        case json::value_t::number_integer:
            return value.get<std::int64_t>();
        case json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<std::int64_t>(number);
            return static_cast<double>(number);
        }
        case json::value_t::number_float:
            return value.get<double>();
        case json::value_t::string:
            return value.get<std::string>();
        default:
            throw StoreError::unsupported_value(std::string(table), std::string(column));
    }
}

json from_sql(const schema::ColumnSpec& column, const sqlite::Value& value) {
    return std::visit(
        [&](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                if (column.is_boolean()) return v != 0;
                return v;
            } else if constexpr (std::is_same_v<V, double>) {
                if (!std::isfinite(v)) return nullptr;
                return v;
            } else if constexpr (std::is_same_v<V, std::string>) {
                return valid_utf8(v);
            } else {
                return valid_utf8(v.bytes);
            }
        },
        value);
}

json column_json(const schema::ColumnSpec& column, const sqlite::Statement& statement, int index) {
    sqlite3_stmt* handle = statement.handle();
    switch (sqlite3_column_type(handle, index)) {
        case SQLITE_INTEGER: {
            const std::int64_t value = sqlite3_column_int64(handle, index);
            if (column.is_boolean()) return value != 0;
            return value;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(handle, index);
            if (!std::isfinite(value)) return nullptr;
            return value;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, index));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, index));
            return valid_utf8(text ? std::string_view(text, size) : std::string_view());
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle, index));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, index));
            return valid_utf8(bytes ? std::string_view(bytes, size) : std::string_view());
        }
        default:
            return nullptr;
    }
}

void as_params(sqlite::Statement& statement, const std::vector<sqlite::Value>& values) {
    int index = 1;
    for (const auto& value : values) statement.bind(index++, value);
}

void check_values(const schema::TableSpec& table, const json& row, const Columns& columns) {
    for (const auto* column : columns) {
        const json& value = row.at(column->name);
        if (value.is_array() || value.is_object() || value.is_binary() || value.is_discarded())
            throw StoreError::unsupported_value(std::string(table.name), std::string(column->name));
    }
}

void bind_row(sqlite::Statement& statement, const schema::TableSpec& table, const json& row, const Columns& columns) {
    check_values(table, row, columns);
    int index = 1;
    for (const auto* column : columns) {
        const json& value = row.at(column->name);
        if (value.is_string())
            statement.bind_borrowed(index++, value.get_ref<const std::string&>());
        else
            statement.bind(index++, to_sql(table.name, column->name, value));
    }
}

void check_values(const schema::TableSpec& table, const ColumnValues& found) {
    for (std::size_t i = 0; i < found.columns.size(); ++i) {
        const json& value = *found.values[i];
        if (value.is_array() || value.is_object() || value.is_binary() || value.is_discarded())
            throw StoreError::unsupported_value(std::string(table.name), std::string(found.columns[i]->name));
    }
}

void bind_values(sqlite::Statement& statement, const schema::TableSpec& table, const ColumnValues& found) {
    check_values(table, found);
    for (std::size_t i = 0; i < found.columns.size(); ++i) {
        const json& value = *found.values[i];
        const int index = static_cast<int>(i + 1);
        if (value.is_string())
            statement.bind_borrowed(index, value.get_ref<const std::string&>());
        else
            statement.bind(index, to_sql(table.name, found.columns[i]->name, value));
    }
}

json read_row(const schema::TableSpec& table, const sqlite::Statement& statement) {
    const int count = statement.column_count();
    thread_local std::vector<int> indexes;
    indexes.assign(table.columns.size(), -1);
    int position = 0;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const auto& column = table.columns[c];
        // SELECT * usually lists the columns in declared order; look further only when not.
        int index = -1;
        if (position < count) {
            const char* name = sqlite3_column_name(statement.handle(), position);
            if (name != nullptr && column.name == name) index = position;
        }
        if (index < 0) index = statement.column_index(column.name);
        if (index < 0) throw StoreError::sqlite(SQLITE_RANGE, "Invalid column name: " + std::string(column.name));
        position = index + 1;
        indexes[c] = index;
    }
    json row = json::object();
    auto& members = row.get_ref<json::object_t&>();
    for (const std::size_t c : row_columns_by_name(table))
        members.emplace_hint(members.end(), std::string(table.columns[c].name),
                             column_json(table.columns[c], statement, indexes[c]));
    return row;
}

std::string valid_utf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            // Whole ASCII runs at once: most stored text is nothing else.
            std::size_t end = i + 1;
            while (end < n && s[end] < 0x80) ++end;
            out.append(bytes.data() + i, end - i);
            i = end;
            continue;
        }
        // An ill-formed sequence's longest well-formed prefix becomes one U+FFFD.
        const auto sequence = orvik_common::text::utf8_sequence_at(bytes, i);
        if (sequence.valid)
            out.append(bytes.substr(i, sequence.length));
        else
            out += kReplacement;
        i += sequence.length;
    }
    return out;
}

}  // namespace orvik_store::store
