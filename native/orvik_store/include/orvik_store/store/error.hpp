#pragma once
// The one error type of the store. what() is the text form a user may see;
// diagnostic() names the variant and its fields for logs.

#include <stdexcept>
#include <string>

namespace orvik_store::store {

class StoreError : public std::runtime_error {
  public:
    enum class Kind {
        Sqlite,
        WriteRefused,
        UnknownTable,
        UnknownColumn,
        UnsupportedValue,
        Backup,
        Replication,
        ListQuery,
    };

    static StoreError sqlite(int code, std::string message);
    static StoreError write_refused(std::string reason);
    static StoreError unknown_table(std::string table);
    static StoreError unknown_column(std::string table, std::string column);
    static StoreError unsupported_value(std::string table, std::string column);
    static StoreError backup(std::string message);
    static StoreError replication(std::string message);
    static StoreError list_query(std::string message);

    Kind kind() const { return kind_; }
    // SQLite's (extended) result code for Sqlite errors, 0 otherwise.
    int sqlite_code() const { return sqlite_code_; }
    // The carried text of Sqlite, WriteRefused, Backup, Replication and
    // ListQuery (without its "list query: "); empty for the others.
    const std::string& detail() const { return detail_; }
    const std::string& table() const { return table_; }
    const std::string& column() const { return column_; }
    bool has_source() const { return kind_ == Kind::Sqlite; }

    std::string diagnostic() const;

  private:
    StoreError(Kind kind, std::string text, std::string detail, std::string table, std::string column, int code);

    Kind kind_;
    std::string detail_;
    std::string table_;
    std::string column_;
    int sqlite_code_ = 0;
};

}  // namespace orvik_store::store
