#pragma once
// Tables that wait for a re-download after a schema upgrade added columns to
// them ("sync_column_refresh"), the pacing of those downloads, and stripping
// of default-valued new columns from outgoing payloads while a table waits.
// Every failure throws StoreError (Sqlite).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_common/time/time_text.hpp"

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::column_refresh {

// Creates the side table when missing and adds "attempts" / "next_attempt_at"
// to a table made by an older version.
void create_table(sqlite::Connection& connection);

// Puts each table on the waiting list once; a waiting table keeps its state.
// Stops at the first failure, earlier tables staying listed.
void request(sqlite::Connection& connection, const std::vector<std::string>& tables);
void request(sqlite::Connection& connection, std::string_view table);

// All waiting tables, by name.
std::vector<std::string> pending(sqlite::Connection& connection);

// Waiting tables whose next attempt time (UTC "YYYY-MM-DDTHH:MM:SS.mmmZ") is
// NULL or not later than now, by name.
std::vector<std::string> due(sqlite::Connection& connection, std::string_view now);

// Ends the refresh of each table.
void done(sqlite::Connection& connection, const std::vector<std::string>& tables);

// Counts one failed attempt and schedules the next one 2, 4, ... 256, then
// 360 minutes after now. A table that is not waiting is left alone.
void failed(sqlite::Connection& connection, std::string_view table, orvik_common::time::Instant now);

// The delay in minutes after the given number of earlier failed attempts.
int retry_delay_minutes(long long previous_attempts);

// While the table waits, removes from the payload the protected columns that
// still hold their defaults. Other tables' payloads are never touched.
void omit_unrefreshed_defaults(sqlite::Connection& connection, std::string_view table, nlohmann::json& payload);

}  // namespace orvik_store::column_refresh
