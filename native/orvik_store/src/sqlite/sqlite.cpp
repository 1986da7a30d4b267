#include "orvik_store/sqlite/sqlite.hpp"

#include <sqlite3.h>

#include "orvik_store/store/error.hpp"

namespace orvik_store::sqlite {

std::string quote_identifier(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

void throw_error(sqlite3* db, int code) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int extended = db ? sqlite3_extended_errcode(db) : code;
    throw store::StoreError::sqlite(extended, message);
}

void check(sqlite3* db, int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) throw_error(db, code);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw_error(db, rc);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement& Statement::bind(int index, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                bind_null(index);
            } else if constexpr (std::is_same_v<T, Blob>) {
                check(db_, sqlite3_bind_blob64(stmt_, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT));
            } else {
                bind(index, v);
            }
        },
        value);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(db_, sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    check(db_, sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind_borrowed(int index, std::string_view text) {
    check(db_, sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind_null(int index) {
    check(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

void Statement::bind_all(const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Reset so that the statement can be reused after a constraint failure.
    std::string message = sqlite3_errmsg(db_);
    int extended = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw store::StoreError::sqlite(extended, message);
}

int Statement::execute() {
    while (step()) {
    }
    return sqlite3_changes(db_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

std::string Statement::column_name(int index) const {
    const char* name = sqlite3_column_name(stmt_, index);
    return name ? name : "";
}

int Statement::column_index(std::string_view name) const {
    int n = column_count();
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(stmt_, i);
        if (c && name == c) return i;
    }
    return -1;
}

bool Statement::is_null(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

int Statement::column_type(int index) const { return sqlite3_column_type(stmt_, index); }

std::int64_t Statement::column_int(int index) const { return sqlite3_column_int64(stmt_, index); }

double Statement::column_double(int index) const { return sqlite3_column_double(stmt_, index); }

std::string Statement::column_text(int index) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    int n = sqlite3_column_bytes(stmt_, index);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

Value Statement::column_value(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return column_int(index);
        case SQLITE_FLOAT:
            return column_double(index);
        case SQLITE_TEXT:
            return column_text(index);
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
            int n = sqlite3_column_bytes(stmt_, index);
            return Blob{p ? std::string(p, static_cast<std::size_t>(n)) : std::string()};
        }
        default:
            return std::monostate{};
    }
}

namespace {

// SQLite's allocation statistics take a global lock on every allocation; the
// store never reads them. Must run before SQLite initialises itself.
void configure_sqlite_once() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

Connection Connection::open(const std::string& path, int flags) {
    configure_sqlite_once();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int extended = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw store::StoreError::sqlite(extended, message);
    }
    sqlite3_extended_result_codes(db, 1);
    return Connection(db);
}

Connection::~Connection() { close(); }

Connection::Connection(Connection&& other) noexcept
    : db_(other.db_), cache_(std::move(other.cache_)), cache_clock_(other.cache_clock_) {
    other.db_ = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = other.db_;
        cache_ = std::move(other.cache_);
        cache_clock_ = other.cache_clock_;
        other.db_ = nullptr;
    }
    return *this;
}

void Connection::close() {
    objects_.clear();
    objects_schema_stamp_ = -1;
    cache_.clear();  // statements must be finalised before the connection closes
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::exec(std::string_view sql) {
    std::string text(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw store::StoreError::sqlite(sqlite3_extended_errcode(db_), message);
    }
}

Statement Connection::prepare(std::string_view sql) const { return Statement(db_, sql); }

Statement& Connection::cached(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        auto statement = std::make_unique<Statement>(db_, sql);
        if (cache_.size() >= kCachedStatements) make_room();
        it = cache_.emplace(sql, CachedStatement{std::move(statement), 0}).first;
    } else {
        it->second.statement->reset();
    }
    it->second.used = ++cache_clock_;
    return *it->second.statement;
}

// Texts built from row shapes could otherwise grow the cache without end. A
// statement stepped and not yet reset is still being read: it stays.
void Connection::make_room() {
    auto oldest = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (sqlite3_stmt_busy(it->second.statement->handle()) != 0) continue;
        if (oldest == cache_.end() || it->second.used < oldest->second.used) oldest = it;
    }
    if (oldest != cache_.end()) cache_.erase(oldest);
}

bool Connection::object_exists(std::string_view name, std::string_view type) {
    // SQLite regenerates a statement over the schema table after every schema
    // change, by any connection and also after a rollback undid one. The
    // schema cookie alone is not enough: a rollback lowers it and the next
    // change raises it to the value it had while the undone objects existed.
    Statement& probe = cached("SELECT 1 FROM sqlite_master LIMIT 0");
    probe.step();
    probe.reset();
    const std::int64_t current = sqlite3_stmt_status(probe.handle(), SQLITE_STMTSTATUS_REPREPARE, 0);
    if (current != objects_schema_stamp_) {
        objects_.clear();
        objects_schema_stamp_ = current;
    }
    std::string key(type);
    key += '\x1f';
    key += name;
    if (auto it = objects_.find(key); it != objects_.end()) return it->second;
    Statement& query = type.empty() ? cached("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE name=?1)")
                                    : cached("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type=?2 AND name=?1)");
    query.bind(1, name);
    if (!type.empty()) query.bind(2, type);
    const bool exists = query.step() && query.column_int(0) != 0;
    query.reset();
    objects_.emplace(std::move(key), exists);
    return exists;
}

std::int64_t Connection::query_int(std::string_view sql) const {
    Statement s = prepare(sql);
    return s.step() ? s.column_int(0) : 0;
}

}  // namespace orvik_store::sqlite
