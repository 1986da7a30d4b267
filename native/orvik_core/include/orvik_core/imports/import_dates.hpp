#pragma once
// Cleaning cell texts and reading the dates that inFlow exports and
// spreadsheets hold ("2024-10-31", "31-Oct-24 12:50:43 PM", "October 31,
// 2024", "31/10/2024", ...) into "YYYY-MM-DD". Nothing here fails: an absent
// date means "not a date", and callers word their own issues.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::imports {

// Line ends unified, every line trimmed, blank lines dropped, the whole
// trimmed; an empty result means no value.
std::string clean_inflow_str(std::string_view text);
// The value as text first: null "", booleans "true"/"false", numbers as
// ECMAScript writes them, arrays and objects as compact JSON.
std::string clean_inflow_text(const nlohmann::json& value);

std::optional<std::string> normalize_import_date(std::string_view text);

// 0 to 11 by the word's first three letters, lower-cased; -1 otherwise.
int month_index(std::string_view word);
// Skips a run of the separator set from start: whether anything was skipped,
// and the position after the run.
std::pair<bool, std::size_t> skip_spaces(const std::vector<char32_t>& chars, std::size_t start);
// What follows a date's year: nothing, or separators and then one line of anything.
bool trailing_ok(const std::vector<char32_t>& rest);
// Two-digit years below 70 are 20xx, others below 100 19xx; then the calendar
// check. "YYYY-MM-DD", or none.
std::optional<std::string> build_iso_date(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace orvik_core::imports
