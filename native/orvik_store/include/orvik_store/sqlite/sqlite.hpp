#pragma once
// A small RAII layer over the SQLite C API. Every failure throws StoreError's
// Sqlite variant carrying SQLite's own text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik_store::sqlite {

struct Blob {
    std::string bytes;
    bool operator==(const Blob&) const = default;
};

// NULL, INTEGER, REAL, TEXT, BLOB.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

inline constexpr int kOpenFlags = 0x8046;  // READWRITE | CREATE | URI | NOMUTEX

// A name as an SQL identifier: in double quotes, each '"' inside doubled,
// so any table or column name reads as that name ("a\"b" gives "\"a\"\"b\"").
std::string quote_identifier(std::string_view name);

[[noreturn]] void throw_error(sqlite3* db, int code);
void check(sqlite3* db, int code);

class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);  // prepares; owns the handle
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binding is 1-based, as in SQL text (?1, ?2, ...).
    Statement& bind(int index, const Value& value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bind_null(int index);
    // Binds the text without a copy: it must outlive the next reset() or
    // rebinding. For large texts written once (an operation's receipt).
    Statement& bind_borrowed(int index, std::string_view text);
    void bind_all(const std::vector<Value>& values);  // ?1..?n in order

    // Steps once; true when a row is available.
    bool step();
    // Runs to completion, returning sqlite3_changes() of the statement.
    int execute();
    void reset();  // resets and clears bindings

    int column_count() const;
    std::string column_name(int index) const;
    int column_index(std::string_view name) const;  // -1 when absent
    bool is_null(int index) const;
    int column_type(int index) const;  // SQLITE_INTEGER, ...
    std::int64_t column_int(int index) const;
    double column_double(int index) const;
    std::string column_text(int index) const;
    Value column_value(int index) const;

    sqlite3_stmt* handle() const { return stmt_; }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// One owned connection plus a cache of prepared statements keyed by SQL text.
class Connection {
  public:
    Connection() = default;
    explicit Connection(sqlite3* db) : db_(db) {}
    static Connection open(const std::string& path, int flags = kOpenFlags);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

    // Runs one or more statements without results.
    void exec(std::string_view sql);
    Statement prepare(std::string_view sql) const;
    // A cached statement, reset and with bindings cleared. Valid until the next
    // cached() call with the same text, or until kCachedStatements other texts
    // were cached after it: the least recently used idle statement makes room.
    Statement& cached(const std::string& sql);
    static constexpr std::size_t kCachedStatements = 256;
    std::size_t cached_count() const { return cache_.size(); }

    std::int64_t query_int(std::string_view sql) const;  // first column of first row
    void close();

    // Whether a schema object of that name (and type, when given: "table",
    // "index", "trigger", "view") exists. Side tables are looked up on every
    // write, so answers are kept until the schema changes.
    bool object_exists(std::string_view name, std::string_view type = {});
    bool table_exists(std::string_view name) { return object_exists(name, "table"); }

  private:
    sqlite3* db_ = nullptr;
    struct CachedStatement {
        std::unique_ptr<Statement> statement;
        std::uint64_t used = 0;  // cache_clock_ at its last cached() call
    };
    void make_room();

    std::unordered_map<std::string, CachedStatement> cache_;
    std::uint64_t cache_clock_ = 0;
    std::unordered_map<std::string, bool> objects_;
    std::int64_t objects_schema_stamp_ = -1;  // re-preparations of the schema probe
};

}  // namespace orvik_store::sqlite
