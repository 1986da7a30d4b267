#include "orvik_store/stock/kept_costing_settings.hpp"

#include <sqlite3.h>

#include <atomic>
#include <exception>

#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

namespace {

constexpr const char* kSettingsMarksInstalled =
    "SELECT count(*) FROM sqlite_temp_master WHERE name IN ('orvik_settings_mark', "
    "'orvik_settings_mark_insert', 'orvik_settings_mark_update', 'orvik_settings_mark_delete')";

constexpr const char* kSettingsMarkBump =
    "INSERT INTO orvik_settings_mark (one, stamp) VALUES (1, orvik_settings_stamp()) "
    "ON CONFLICT (one) DO UPDATE SET stamp = excluded.stamp;";

std::string settings_marks_install() {
    std::string sql =
        "CREATE TEMP TABLE IF NOT EXISTS orvik_settings_mark (one INTEGER PRIMARY KEY, stamp INTEGER NOT NULL);";
    for (const char* event : {"insert", "update", "delete"}) {
        sql += std::string("CREATE TEMP TRIGGER IF NOT EXISTS orvik_settings_mark_") + event + " AFTER " + event +
               " ON main.company_settings BEGIN " + kSettingsMarkBump + " END;";
    }
    return sql;
}

// Unique in the process, so a mark taken back by a rollback never matches a
// later one.
std::atomic<std::int64_t> settings_last_stamp{0};

void settings_next_stamp(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int64(context, ++settings_last_stamp);
}

}  // namespace

std::optional<std::int64_t> KeptCostingSettings::mark(store::Store& store) {
    auto& connection = store.connection();
    if (!function_registered_) {
        if (sqlite3_create_function_v2(connection.handle(), "orvik_settings_stamp", 0, SQLITE_UTF8, nullptr,
                                       settings_next_stamp, nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
        function_registered_ = true;
    }
    // Another connection's commit is seen only here.
    auto& data_version = connection.cached("PRAGMA data_version");
    const std::int64_t version = data_version.step() ? data_version.column_int(0) : -1;
    data_version.reset();
    if (version != data_version_) {
        kept_.reset();
        data_version_ = version;
    }
    // A rollback can take back the triggers themselves, and what was written
    // while they were missing left no mark.
    auto& installed = connection.cached(kSettingsMarksInstalled);
    const std::int64_t objects = installed.step() ? installed.column_int(0) : 0;
    installed.reset();
    if (objects != 4) {
        kept_.reset();
        try {
            connection.exec(settings_marks_install());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    auto& current = connection.cached("SELECT stamp FROM temp.orvik_settings_mark WHERE one = 1");
    const std::int64_t stamp = current.step() ? current.column_int(0) : 0;
    current.reset();
    return stamp;
}

orvik_core::stock::CostingSettings KeptCostingSettings::settings(store::Store& store) {
    const auto stamp = mark(store);
    if (kept_ && stamp && *stamp == stamp_) return *kept_;
    kept_.reset();
    ++reads_;
    auto read = costing_settings(store);
    // Without the triggers nothing would tell a change: read every time.
    if (stamp) {
        kept_ = read;
        stamp_ = *stamp;
    }
    return read;
}

}  // namespace orvik_store::stock
