#pragma once
// Rows and workspace files shared by the store benchmarks.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik_bench {

inline constexpr const char* kCompany = "co-bench";
inline constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";

// A sales order header of one customer, dated kStamp.
nlohmann::json order_row(const std::string& id);

// Line `number` of an order: two widgets at 3.50.
nlohmann::json line_row(const std::string& id, const std::string& order_id, int number);

// Order "so-<n>" with its header and `lines` lines.
struct Order {
    std::string id;
    nlohmann::json header;
    std::vector<nlohmann::json> lines;
};
Order new_order(long n, int lines);

// A workspace file in the temporary folder, unique to this process.
std::filesystem::path bench_file(const std::string& bench, const std::string& name);

// Removes the database and its journal files.
void remove_database(const std::filesystem::path& path);

// Hand-written statements, as a raw insert path would use them.
sqlite3_stmt* prepare(sqlite3* db, const std::string& sql);
// INSERT into the sample row's columns, numbered parameters in its key order.
sqlite3_stmt* prepare_insert(sqlite3* db, const std::string& table, const nlohmann::json& sample);
// Steps once and resets; true when the statement finished.
bool step_done(sqlite3_stmt* statement);
// Binds the row's scalars in key order (text, integer or real) and steps.
bool insert(sqlite3_stmt* statement, const nlohmann::json& row);

}  // namespace orvik_bench
