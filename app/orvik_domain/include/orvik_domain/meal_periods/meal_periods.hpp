#pragma once
// A restaurant's named meal periods (breakfast, lunch, dinner, ...): reading
// and checking the settings' list, the period running at a time, and the
// day's sales per period. These rules are the App's own.
//
// Times are read as the given QDateTime holds them: its own hour and minute,
// in its own time zone or offset. A caller that wants the shop's wall clock
// passes a local time; the same instant held in UTC may fall in another period.

#include <QDateTime>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::meal_periods {

inline constexpr int mealMinutesPerDay = 1440;
inline constexpr std::size_t maxMealPeriods = 8;
inline constexpr std::size_t maxMealPeriodNameUnits = 40;  // UTF-16 code units

struct MealPeriod {
    std::string name;        // trimmed, not empty, at most 40 UTF-16 code units
    int start = 0;           // minutes after midnight, 0 to 1439
    std::optional<int> end;  // minutes after midnight above start; none lasts until close

    // The end, or 1440 for a period that lasts until close.
    int endOrClose() const { return end.value_or(mealMinutesPerDay); }
    // "MealPeriod(Lunch 11:00–16:00)", "close" for an open end.
    std::string toString() const;
    // {"name", "start", "end"} with clock texts; the form the settings keep.
    nlohmann::ordered_json toJson() const;
    std::size_t hashCode() const;
    bool operator==(const MealPeriod&) const = default;
};

// Why a list is refused; the first failing check decides.
enum class MealPeriodsProblem {
    notAList,
    empty,
    tooMany,
    blankName,
    badTime,
    endNotAfterStart,
    overlap,
    duplicateName
};

enum class MealPeriodProgress { upcoming, current, done };

struct MealPeriodTotal {
    MealPeriod period;
    double total = 0;      // the sales inside the period
    double startHour = 0;  // start / 60
    double endHour = 0;    // end / 60; 24 for a period until close
    MealPeriodProgress progress = MealPeriodProgress::upcoming;

    bool operator==(const MealPeriodTotal&) const = default;
};

// The periods sorted by start, or none when the value has a problem.
std::optional<std::vector<MealPeriod>> parseMealPeriods(const nlohmann::json& value);
// The value's first problem, or none for a valid list.
std::optional<MealPeriodsProblem> mealPeriodsProblem(const nlohmann::json& value);
// "HH:MM" (blanks around allowed) to minutes after midnight; none otherwise.
std::optional<int> parseMealClock(const std::string& text);
// 420 gives "07:00", 1440 gives "24:00".
std::string formatMealClock(int minutes);
// The first period, in list order, running at the time.
std::optional<MealPeriod> mealPeriodAt(const std::vector<MealPeriod>& periods, const QDateTime& time);
// hours and amounts are parallel (the hour of the day and its sales), read as
// far as the shorter one.
std::vector<MealPeriodTotal> mealPeriodTotals(const std::vector<MealPeriod>& periods, const std::vector<int>& hours,
                                              const QDateTime& now, const std::vector<double>& amounts);

}  // namespace orvik_domain::meal_periods

template <>
struct std::hash<orvik_domain::meal_periods::MealPeriod> {
    std::size_t operator()(const orvik_domain::meal_periods::MealPeriod& period) const { return period.hashCode(); }
};
