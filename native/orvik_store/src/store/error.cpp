#include "orvik_store/store/error.hpp"

#include <utility>

namespace orvik_store::store {

StoreError::StoreError(Kind kind, std::string text, std::string detail, std::string table, std::string column, int code)
    : std::runtime_error(std::move(text)),
      kind_(kind),
      detail_(std::move(detail)),
      table_(std::move(table)),
      column_(std::move(column)),
      sqlite_code_(code) {}

StoreError StoreError::sqlite(int code, std::string message) {
    return StoreError(Kind::Sqlite, message, message, {}, {}, code);
}
StoreError StoreError::write_refused(std::string reason) {
    return StoreError(Kind::WriteRefused, reason, reason, {}, {}, 0);
}
StoreError StoreError::unknown_table(std::string table) {
    return StoreError(Kind::UnknownTable, "no table named " + table + " in the workspace schema", {}, table, {}, 0);
}
StoreError StoreError::unknown_column(std::string table, std::string column) {
    return StoreError(Kind::UnknownColumn, table + " has no column named " + column, {}, table, column, 0);
}
StoreError StoreError::unsupported_value(std::string table, std::string column) {
    return StoreError(Kind::UnsupportedValue,
                      table + "." + column + " takes a scalar; encode JSON to text before saving it", {}, table, column,
                      0);
}
StoreError StoreError::backup(std::string message) { return StoreError(Kind::Backup, message, message, {}, {}, 0); }
StoreError StoreError::replication(std::string message) {
    return StoreError(Kind::Replication, message, message, {}, {}, 0);
}
StoreError StoreError::list_query(std::string message) {
    return StoreError(Kind::ListQuery, "list query: " + message, message, {}, {}, 0);
}

std::string StoreError::diagnostic() const {
    switch (kind_) {
        case Kind::Sqlite:
            return "Sqlite(code " + std::to_string(sqlite_code_) + ": " + detail_ + ")";
        case Kind::WriteRefused:
            return "WriteRefused { reason: \"" + detail_ + "\" }";
        case Kind::UnknownTable:
            return "UnknownTable { table: \"" + table_ + "\" }";
        case Kind::UnknownColumn:
            return "UnknownColumn { table: \"" + table_ + "\", column: \"" + column_ + "\" }";
        case Kind::UnsupportedValue:
            return "UnsupportedValue { table: \"" + table_ + "\", column: \"" + column_ + "\" }";
        case Kind::Backup:
            return "Backup { message: \"" + detail_ + "\" }";
        case Kind::Replication:
            return "Replication { message: \"" + detail_ + "\" }";
        case Kind::ListQuery:
            return "ListQuery { message: \"" + detail_ + "\" }";
    }
    return what();
}

}  // namespace orvik_store::store
