#pragma once
// All-or-nothing scope for schema work: a deferred transaction, or a savepoint
// when the caller already holds one. Rolls back unless committed.

#include <sqlite3.h>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::schema {

class SchemaTransaction {
  public:
    explicit SchemaTransaction(sqlite::Connection& connection) : connection_(connection) {
        nested_ = sqlite3_get_autocommit(connection_.handle()) == 0;
        connection_.exec(nested_ ? "SAVEPOINT orvik_schema" : "BEGIN DEFERRED");
        open_ = true;
    }
    ~SchemaTransaction() {
        if (!open_) return;
        // SQLite may already have rolled back on its own (for example after SQLITE_FULL).
        if (!nested_ && sqlite3_get_autocommit(connection_.handle()) != 0) return;
        const char* sql = nested_ ? "ROLLBACK TO orvik_schema; RELEASE orvik_schema" : "ROLLBACK";
        sqlite3_exec(connection_.handle(), sql, nullptr, nullptr, nullptr);
    }
    SchemaTransaction(const SchemaTransaction&) = delete;
    SchemaTransaction& operator=(const SchemaTransaction&) = delete;

    void commit() {
        connection_.exec(nested_ ? "RELEASE orvik_schema" : "COMMIT");
        open_ = false;
    }

  private:
    sqlite::Connection& connection_;
    bool nested_ = false;
    bool open_ = false;
};

}  // namespace orvik_store::schema
