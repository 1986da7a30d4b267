#include "bench_rows.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace orvik_bench {

using nlohmann::json;

json order_row(const std::string& id) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"number", "SO-" + id},
            {"date", "2026-01-05"},
            {"customer_id", "cust-1"},
            {"customer", "Ada Lovelace"},
            {"status", "open"},
            {"subtotal", 70.0},
            {"total", 70.0}};
}

json line_row(const std::string& id, const std::string& order_id, int number) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"sales_order_id", order_id},
            {"line_number", number},
            {"product_id", "p-" + std::to_string(number)},
            {"sku", "SKU-" + std::to_string(number)},
            {"description", "Widget " + std::to_string(number)},
            {"quantity", 2.0},
            {"unit_price", 3.5},
            {"line_total", 7.0}};
}

Order new_order(long n, int lines) {
    Order order{"so-" + std::to_string(n), order_row("so-" + std::to_string(n)), {}};
    for (int i = 1; i <= lines; ++i) order.lines.push_back(line_row(order.id + "-l" + std::to_string(i), order.id, i));
    return order;
}

std::filesystem::path bench_file(const std::string& bench, const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("orvik_" + bench + "_" + name + "_" + std::to_string(::getpid()) + ".sqlite");
}

void remove_database(const std::filesystem::path& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

namespace {

void bind(sqlite3_stmt* statement, int index, const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else if (value.is_number_integer()) {
        sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
    } else {
        sqlite3_bind_double(statement, index, value.get<double>());
    }
}

}  // namespace

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return statement;
}

sqlite3_stmt* prepare_insert(sqlite3* db, const std::string& table, const json& sample) {
    std::string columns, placeholders;
    int i = 0;
    for (const auto& item : sample.items()) {
        if (i++ > 0) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += '"';
        columns += item.key();
        columns += '"';
        placeholders += '?';
        placeholders += std::to_string(i);
    }
    return prepare(db, "INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + placeholders + ")");
}

bool step_done(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

bool insert(sqlite3_stmt* statement, const json& row) {
    int i = 0;
    for (const auto& item : row.items()) bind(statement, ++i, item.value());
    return step_done(statement);
}

}  // namespace orvik_bench
