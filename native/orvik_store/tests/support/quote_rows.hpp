#pragma once
// Rows of the quote review and conversion tests.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/store_rows.hpp"

namespace orvik_store::test_support {

using nlohmann::json;

inline json quote_row(const std::string& id, const std::string& status = "sent") {
    return {{"id", id},
            {"company_id", test_support::kCompany},
            {"created_at", test_support::kStamp},
            {"updated_at", test_support::kStamp},
            {"number", "SQ-" + id},
            {"date", "2026-01-05"},
            {"customer_id", "c-1"},
            {"customer", "Bo"},
            {"status", status},
            {"remarks", ""},
            {"subtotal", 7.0},
            {"tax", 0.0},
            {"freight", 0.0},
            {"total", 7.0}};
}

inline json quote_line(const std::string& id, const std::string& quote_id, int line_number) {
    json line = test_support::order_line(id, quote_id, line_number);
    line.erase("sales_order_id");
    line["sales_quote_id"] = quote_id;
    return line;
}

// The sentence a failing call throws, or "(answered)".
inline std::string failure(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(answered)";
}

}  // namespace orvik_store::test_support
