#pragma once
// The sales order "so-1" with its one line "l1", as the App sends them to the
// document edit operations.

#include <nlohmann/json.hpp>
#include <string>

#include "support/bridge_test_support.hpp"

namespace bridge_test {

inline constexpr const char* kEditStamp = "2026-01-05T10:00:00.000Z";
inline constexpr const char* kPricing = R"({"mode":"disabled","ratePercent":0,"rounding":"nearest"})";

inline nlohmann::json edited_order(const std::string& status = "open", int version = 1) {
    return {{"id", "so-1"},       {"company_id", kCompany}, {"created_at", kEditStamp}, {"updated_at", kEditStamp},
            {"version", version}, {"number", "SO-0001"},    {"date", "2026-01-05"},     {"customer_id", "cust-1"},
            {"customer", "Ada"},  {"status", status},       {"subtotal", 7.0},          {"total", 7.0}};
}

inline nlohmann::json edited_line(double quantity) {
    return {{"id", "l1"},
            {"company_id", kCompany},
            {"created_at", kEditStamp},
            {"updated_at", kEditStamp},
            {"version", 1},
            {"sales_order_id", "so-1"},
            {"line_number", 1},
            {"product_id", "p-1"},
            {"sku", "SKU-1"},
            {"description", "Widget"},
            {"quantity", quantity},
            {"unit_price", 3.5},
            {"line_total", 3.5 * quantity}};
}

}  // namespace bridge_test
