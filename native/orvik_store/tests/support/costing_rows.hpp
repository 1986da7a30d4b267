#pragma once
// Rows shared by the costing tests: dated movements and settings rows.

#include <nlohmann/json.hpp>
#include <string>

#include "support/store_rows.hpp"

namespace orvik_store::test_support {

// A movement on a day; created_at follows the day so that movements of one
// day keep the order they are made in.
inline json dated_movement(const std::string& id, const std::string& type, double qty, double unit_cost,
                           const std::string& day, const std::string& location = "loc-a",
                           const std::string& product = "p-1") {
    auto row = movement(id, type, qty, product, location);
    row["unit_cost"] = unit_cost;
    row["date"] = day;
    row["created_at"] = day + "T09:00:00.000Z";
    return row;
}

inline json settings_row(const std::string& id, const std::string& key, const std::string& payload) {
    return {
        {"id", id},   {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp}, {"version", 1},
        {"key", key}, {"company_name", "Shop"}, {"currency", "TZS"},    {"date_format", "iso"}, {"payload", payload}};
}

}  // namespace orvik_store::test_support
