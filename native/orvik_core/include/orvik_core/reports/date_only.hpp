#pragma once
// Local calendar dates as "YYYY-MM-DD" texts, and the "net N" reading of a
// terms text, as the reports and the terms rules share them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::reports {

// The first run of digits after "net" and at least one white-space
// character; a run too long for 64 bits gives the largest 64-bit integer.
std::optional<std::int64_t> net_terms_days(std::string_view text);

// "dddd-dd-dd" as given; a date or a date and time ("2024-01-31T10:00:00Z",
// "2024-01-31 10:00") by its date; anything else "1970-01-01".
std::string normalize_date_only(std::string_view text);

// The date read as normalize_date_only reads it, plus whole days; the result
// must fall within the years -32767 to 32767.
std::string add_days(std::string_view date, std::int64_t days);

}  // namespace orvik_core::reports
