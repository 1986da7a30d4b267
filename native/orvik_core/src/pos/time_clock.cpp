#include "orvik_core/pos/time_clock.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "orvik_common/time/time_text.hpp"

namespace orvik_core::pos {

namespace {

bool entry_deleted(const std::optional<std::string>& deleted_at) { return deleted_at && !deleted_at->empty(); }

bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<LocalDateTime> from_instant(std::int64_t millis) {
    const std::int64_t seconds = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::nullopt;
    return LocalDateTime{millis,        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour, local.tm_min,         local.tm_sec};
}

// The instant of a local wall time: the earlier one when it occurs twice, none when it is skipped.
std::optional<std::int64_t> local_instant(int y, int mo, int d, int h, int mi, int s) {
    std::optional<std::int64_t> best;
    for (int dst : {0, 1}) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        tm.tm_isdst = dst;
        const std::time_t t = std::mktime(&tm);
        std::tm back{};
        if (!localtime_r(&t, &back)) continue;
        if (back.tm_year != y - 1900 || back.tm_mon != mo - 1 || back.tm_mday != d || back.tm_hour != h ||
            back.tm_min != mi || back.tm_sec != s)
            continue;
        const auto millis = static_cast<std::int64_t>(t) * 1000;
        if (!best || millis < *best) best = millis;
    }
    return best;
}

std::optional<LocalDateTime> parse_local_form(std::string_view text) {
    const auto date = orvik_common::time::parse_date(text.substr(0, 10));
    if (!date) return std::nullopt;
    const int y = static_cast<int>(date->year());
    const int mo = static_cast<int>(static_cast<unsigned>(date->month()));
    const int d = static_cast<int>(static_cast<unsigned>(date->day()));
    int h = 0, mi = 0, s = 0, ms = 0;
    if (text.size() > 10) {
        if (text[10] != 'T' || text.size() < 16 || !digits(text, 11, 2, h) || text[13] != ':' ||
            !digits(text, 14, 2, mi))
            return std::nullopt;
        if (text.size() > 16) {
            if (text[16] != ':' || !digits(text, 17, 2, s)) return std::nullopt;
            std::size_t at = 19;
            if (at < text.size()) {
                if (text[at] != '.' || at + 1 >= text.size()) return std::nullopt;
                int scale = 100;
                for (++at; at < text.size(); ++at) {
                    if (text[at] < '0' || text[at] > '9') return std::nullopt;
                    ms += (text[at] - '0') * scale;
                    scale /= 10;
                }
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    }
    const auto instant = local_instant(y, mo, d, h, mi, s);
    if (!instant) return std::nullopt;
    return from_instant(*instant + ms);
}

}  // namespace

std::optional<LocalDateTime> parse_to_local(std::string_view text) {
    if (auto instant = orvik_common::time::parse_rfc3339(text))
        return from_instant(orvik_common::time::unix_millis(*instant));
    return parse_local_form(text);
}

double entry_hours(const TimeEntry& entry, std::string_view now) {
    const auto start = parse_to_local(entry.clocked_in_at);
    const auto end = parse_to_local(entry.clocked_out_at ? std::string_view(*entry.clocked_out_at) : now);
    if (!start || !end) return 0;
    const double hours = static_cast<double>(end->epoch_millis - start->epoch_millis) / 3'600'000.0;
    return hours > 0 ? hours : 0.0;
}

std::string local_day_of(std::string_view text) {
    const auto local = parse_to_local(text);
    if (!local) return "";
    return orvik_common::time::date_text(std::chrono::year{local->year} / local->month / local->day);
}

std::vector<TimeEntry> time_entries_in_range(std::span<const TimeEntry> entries, std::string_view from,
                                             std::string_view to) {
    std::vector<TimeEntry> out;
    for (const auto& entry : entries) {
        if (entry_deleted(entry.deleted_at)) continue;
        const std::string day = local_day_of(entry.clocked_in_at);
        if (day >= from && day <= to) out.push_back(entry);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.clocked_in_at > b.clocked_in_at; });
    return out;
}

std::optional<TimeEntry> open_time_entry_for_user(std::string_view user_id, std::span<const TimeEntry> entries) {
    const TimeEntry* best = nullptr;
    for (const auto& entry : entries) {
        if (entry.user_id != user_id || entry_deleted(entry.deleted_at)) continue;
        if (entry.clocked_out_at && !entry.clocked_out_at->empty()) continue;
        if (!best || entry.clocked_in_at > best->clocked_in_at) best = &entry;
    }
    if (!best) return std::nullopt;
    return *best;
}

}  // namespace orvik_core::pos
