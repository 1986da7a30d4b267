#pragma once
// How the recorded operations read rows and payloads: a text member that is
// missing or not text is the empty text; a number member is any JSON number,
// else 0; a row is live when its "deleted_at" is null.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik_store::operation_receipts {

std::string text_of(const nlohmann::json& row, std::string_view key);
double number_of(const nlohmann::json& row, std::string_view key);
bool is_live(const nlohmann::json& row);

// The first row whose "id" text is the id (a row without a text id has "").
const nlohmann::json* row_by_id(std::span<const nlohmann::json> rows, std::string_view id);
// The row when it is live.
std::optional<nlohmann::json> live_row(const std::optional<nlohmann::json>& row);
// The row when it is live and of the company.
std::optional<nlohmann::json> live_owned_row(const std::optional<nlohmann::json>& row, std::string_view company_id);

// The nearest hundredth, halves away from zero (x * 100, plus
// 0.49999999999999994 with the product's sign, truncated, / 100).
double round2(double value);
// Money as the store's operations keep it: 2 decimals, half up after a nudge
// of 1e-6 toward the value's sign, whatever the currency shows.
double round_money(double value);

// The stored integer "version" plus 1, or 1 when it is not an integer.
std::int64_t next_version(const nlohmann::json& row);

// The local calendar date ("YYYY-MM-DD") of an RFC 3339 time.
std::string local_document_date(const std::string& time);

}  // namespace orvik_store::operation_receipts
