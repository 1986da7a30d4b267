#pragma once
// Secondary indexes through which documents find their lines, payments,
// invoices and movements, and the sales-order list finds its rows.

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::schema {

// Creates every lookup index whose table exists (CREATE INDEX IF NOT EXISTS);
// indexes of missing tables are skipped. Safe to run on every open.
// Throws StoreError (Sqlite) at the first failing statement; indexes created
// before it stay.
void create_lookup_indexes(sqlite::Connection& connection);

}  // namespace orvik_store::schema
