#include "orvik_store/column_refresh/column_refresh.hpp"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "column_refresh/refreshed_columns.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::column_refresh {

namespace {

constexpr std::string_view kCreate =
    "CREATE TABLE IF NOT EXISTS sync_column_refresh(\n"
    "            table_name TEXT PRIMARY KEY NOT NULL,\n"
    "            attempts INTEGER NOT NULL DEFAULT 0,\n"
    "            next_attempt_at TEXT\n"
    "        )";

bool is_refreshed_table(std::string_view table) {
    return table == "stock_movements" || table == "customers" || table == "suppliers";
}

std::vector<std::string> read_names(sqlite::Statement& statement) {
    std::vector<std::string> names;
    while (statement.step()) names.push_back(statement.column_text(0));
    return names;
}

}  // namespace

void create_table(sqlite::Connection& connection) {
    connection.exec(kCreate);
    bool has_attempts = false;
    bool has_next_attempt = false;
    {
        auto info = connection.prepare("PRAGMA table_info(sync_column_refresh)");
        int name_column = info.column_index("name");
        while (info.step()) {
            std::string name = info.column_text(name_column);
            if (name == "attempts") has_attempts = true;
            if (name == "next_attempt_at") has_next_attempt = true;
        }
    }
    if (!has_attempts) {
        connection.exec("ALTER TABLE sync_column_refresh ADD COLUMN attempts INTEGER NOT NULL DEFAULT 0");
    }
    if (!has_next_attempt) {
        connection.exec("ALTER TABLE sync_column_refresh ADD COLUMN next_attempt_at TEXT");
    }
}

void request(sqlite::Connection& connection, const std::vector<std::string>& tables) {
    create_table(connection);
    auto statement = connection.prepare("INSERT OR IGNORE INTO sync_column_refresh(table_name) VALUES (?1)");
    for (const auto& table : tables) {
        statement.reset();
        statement.bind(1, table);
        statement.execute();
    }
}

void request(sqlite::Connection& connection, std::string_view table) {
    request(connection, std::vector<std::string>{std::string(table)});
}

std::vector<std::string> pending(sqlite::Connection& connection) {
    create_table(connection);
    auto statement = connection.prepare("SELECT table_name FROM sync_column_refresh ORDER BY table_name");
    return read_names(statement);
}

std::vector<std::string> due(sqlite::Connection& connection, std::string_view now) {
    create_table(connection);
    auto statement = connection.prepare(
        "SELECT table_name FROM sync_column_refresh\n"
        "         WHERE next_attempt_at IS NULL OR next_attempt_at <= ?1\n"
        "         ORDER BY table_name");
    statement.bind(1, now);
    return read_names(statement);
}

void done(sqlite::Connection& connection, const std::vector<std::string>& tables) {
    create_table(connection);
    if (tables.empty()) return;
    auto statement = connection.prepare("DELETE FROM sync_column_refresh WHERE table_name = ?1");
    for (const auto& table : tables) {
        statement.reset();
        statement.bind(1, table);
        statement.execute();
    }
}

int retry_delay_minutes(long long previous_attempts) {
    long long shift = std::clamp(previous_attempts, 0LL, 10LL);
    return static_cast<int>(std::min(2LL << shift, 360LL));
}

void failed(sqlite::Connection& connection, std::string_view table, orvik_common::time::Instant now) {
    create_table(connection);
    long long previous = 0;
    try {
        auto read = connection.prepare("SELECT attempts FROM sync_column_refresh WHERE table_name = ?1");
        read.bind(1, table);
        if (read.step()) previous = read.column_int(0);
    } catch (const std::exception&) {
        previous = 0;  // an unreadable count restarts the pacing rather than failing the round
    }
    auto next = now + std::chrono::minutes(retry_delay_minutes(previous));
    auto update =
        connection.prepare("UPDATE sync_column_refresh SET attempts = ?2, next_attempt_at = ?3 WHERE table_name = ?1");
    update.bind(1, table);
    update.bind(2, static_cast<std::int64_t>(previous + 1));
    update.bind(3, orvik_common::time::iso8601_utc(next));
    update.execute();
}

void omit_unrefreshed_defaults(sqlite::Connection& connection, std::string_view table, nlohmann::json& payload) {
    if (!is_refreshed_table(table)) return;
    auto waiting = pending(connection);
    if (std::find(waiting.begin(), waiting.end(), table) == waiting.end()) return;
    if (!payload.is_object()) return;
    for (const auto& column : column_refresh::refreshed_columns()) {
        if (column.table != table) continue;
        auto it = payload.find(std::string(column.column));
        if (it != payload.end() && column_refresh::is_default(column.rule, *it)) payload.erase(it);
    }
}

}  // namespace orvik_store::column_refresh
