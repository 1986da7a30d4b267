#pragma once
// Clock-in and clock-out times read in the device's local time zone, worked
// hours, the local day of an entry and a user's open entry.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::pos {

struct TimeEntry {
    std::string id;
    std::string user_id;
    std::string user_name;
    std::string clocked_in_at;
    std::optional<std::string> clocked_out_at;
    std::optional<std::string> deleted_at;
    std::string note;
};

// An instant with its local calendar fields.
struct LocalDateTime {
    std::int64_t epoch_millis = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// RFC 3339 with an offset, or a local "YYYY-MM-DDTHH:MM:SS(.fff)", "YYYY-MM-DDTHH:MM"
// or "YYYY-MM-DD". A local time that occurs twice takes the earlier instant; one
// that does not exist is unreadable.
std::optional<LocalDateTime> parse_to_local(std::string_view text);
// Positive hours between clock-in and clock-out (or now), else 0.
double entry_hours(const TimeEntry& entry, std::string_view now);
// "YYYY-MM-DD" of the local day, or "" when unreadable.
std::string local_day_of(std::string_view text);
std::vector<TimeEntry> time_entries_in_range(std::span<const TimeEntry> entries, std::string_view from,
                                             std::string_view to);
std::optional<TimeEntry> open_time_entry_for_user(std::string_view user_id, std::span<const TimeEntry> entries);

}  // namespace orvik_core::pos
