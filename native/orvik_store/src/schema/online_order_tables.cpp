#include "schema/online_order_tables.hpp"

namespace orvik_store::schema {
namespace {

constexpr const char* kStatements[] = {
    R"sql(CREATE TABLE IF NOT EXISTS online_order_inbox (
    envelope_id TEXT NOT NULL PRIMARY KEY,
    event_seq INTEGER NOT NULL,
    outcome TEXT NOT NULL,
    reason TEXT,
    order_id TEXT,
    order_table TEXT,
    received_at TEXT NOT NULL,
    applied_at TEXT NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS online_order_status_outbox (
    id TEXT NOT NULL PRIMARY KEY,
    envelope_id TEXT NOT NULL,
    order_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    stage TEXT NOT NULL,
    payload TEXT NOT NULL,
    created_at TEXT NOT NULL,
    sent_at TEXT,
    UNIQUE (envelope_id, seq)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS online_shop_config (
    section TEXT NOT NULL PRIMARY KEY,
    rev INTEGER NOT NULL DEFAULT 0,
    value TEXT NOT NULL,
    pending_value TEXT,
    pending_base_rev INTEGER,
    edited_at TEXT
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS relay_state (
    key TEXT NOT NULL PRIMARY KEY,
    value TEXT NOT NULL
))sql",
};

}  // namespace

void create_online_order_tables(sqlite::Connection& connection) {
    for (const char* sql : kStatements) connection.exec(sql);
}

}  // namespace orvik_store::schema
