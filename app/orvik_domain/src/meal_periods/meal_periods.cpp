#include "orvik_domain/meal_periods/meal_periods.hpp"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <variant>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_domain::meal_periods {

namespace {

using nlohmann::json;

using MealParse = std::variant<std::vector<MealPeriod>, MealPeriodsProblem>;

int mealMinuteOfDay(const QDateTime& time) {
    const QTime clock = time.time();
    return clock.hour() * 60 + clock.minute();
}

bool mealPeriodHolds(const MealPeriod& period, int minute) {
    return period.start <= minute && minute < period.endOrClose();
}

// Reads one entry; a problem ends the parse.
std::variant<MealPeriod, MealPeriodsProblem> mealEntry(const json& entry) {
    if (!entry.is_object()) return MealPeriodsProblem::blankName;
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return MealPeriodsProblem::blankName;
    std::string trimmed = orvik_core::text::trim_ecma(name->get<std::string>());
    if (trimmed.empty()) return MealPeriodsProblem::blankName;

    const auto start = entry.find("start");
    if (start == entry.end() || !start->is_string()) return MealPeriodsProblem::badTime;
    const auto startMinutes = parseMealClock(start->get<std::string>());
    if (!startMinutes) return MealPeriodsProblem::badTime;

    std::optional<int> endMinutes;
    if (const auto end = entry.find("end"); end != entry.end() && !end->is_null()) {
        if (!end->is_string()) return MealPeriodsProblem::badTime;
        endMinutes = parseMealClock(end->get<std::string>());
        if (!endMinutes) return MealPeriodsProblem::badTime;
        if (*endMinutes <= *startMinutes) return MealPeriodsProblem::endNotAfterStart;
    }
    // Cut, never refused; the cut never splits a character.
    if (orvik_core::text::utf16_length(trimmed) > maxMealPeriodNameUnits)
        trimmed = orvik_core::text::truncate_utf16(trimmed, maxMealPeriodNameUnits);
    return MealPeriod{std::move(trimmed), *startMinutes, endMinutes};
}

MealParse mealParse(const json& value) {
    if (!value.is_array()) return MealPeriodsProblem::notAList;
    if (value.empty()) return MealPeriodsProblem::empty;
    if (value.size() > maxMealPeriods) return MealPeriodsProblem::tooMany;
    std::vector<MealPeriod> periods;
    for (const auto& entry : value) {
        auto read = mealEntry(entry);
        if (const auto* problem = std::get_if<MealPeriodsProblem>(&read)) return *problem;
        periods.push_back(std::move(std::get<MealPeriod>(read)));
    }
    std::stable_sort(periods.begin(), periods.end(),
                     [](const MealPeriod& a, const MealPeriod& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < periods.size(); ++i)
        if (periods[i].start < periods[i - 1].endOrClose()) return MealPeriodsProblem::overlap;
    std::vector<std::string> lowered;
    for (const auto& period : periods) {
        std::string name = orvik_core::text::lower(period.name);
        if (std::find(lowered.begin(), lowered.end(), name) != lowered.end()) return MealPeriodsProblem::duplicateName;
        lowered.push_back(std::move(name));
    }
    return periods;
}

}  // namespace

std::string MealPeriod::toString() const {
    return "MealPeriod(" + name + " " + formatMealClock(start) + "\u2013" + (end ? formatMealClock(*end) : "close") +
           ")";
}

nlohmann::ordered_json MealPeriod::toJson() const {
    return {{"name", name},
            {"start", formatMealClock(start)},
            {"end", end ? nlohmann::ordered_json(formatMealClock(*end)) : nlohmann::ordered_json(nullptr)}};
}

std::size_t MealPeriod::hashCode() const {
    std::size_t seed = std::hash<std::string>{}(name);
    seed ^= std::hash<int>{}(start) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    seed ^= (end ? std::hash<int>{}(*end) : 0x51ed27ULL) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

std::optional<std::vector<MealPeriod>> parseMealPeriods(const nlohmann::json& value) {
    auto parsed = mealParse(value);
    if (auto* periods = std::get_if<std::vector<MealPeriod>>(&parsed)) return std::move(*periods);
    return std::nullopt;
}

std::optional<MealPeriodsProblem> mealPeriodsProblem(const nlohmann::json& value) {
    const auto parsed = mealParse(value);
    if (const auto* problem = std::get_if<MealPeriodsProblem>(&parsed)) return *problem;
    return std::nullopt;
}

std::optional<int> parseMealClock(const std::string& text) {
    const std::string clock = orvik_core::text::trim_ecma(text);
    if (clock.size() != 5 || clock[2] != ':') return std::nullopt;
    for (const std::size_t i : {0U, 1U, 3U, 4U})
        if (clock[i] < '0' || clock[i] > '9') return std::nullopt;
    const int hours = (clock[0] - '0') * 10 + (clock[1] - '0');
    const int minutes = (clock[3] - '0') * 10 + (clock[4] - '0');
    if (hours >= 24 || minutes >= 60) return std::nullopt;
    return hours * 60 + minutes;
}

std::string formatMealClock(int minutes) {
    const auto padded = [](int part) {
        std::string digits = std::to_string(part);
        if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
        return digits;
    };
    const int hours = minutes / 60;
    const int rest = ((minutes % 60) + 60) % 60;
    return padded(hours) + ":" + padded(rest);
}

std::optional<MealPeriod> mealPeriodAt(const std::vector<MealPeriod>& periods, const QDateTime& time) {
    const int minute = mealMinuteOfDay(time);
    for (const auto& period : periods)
        if (mealPeriodHolds(period, minute)) return period;
    return std::nullopt;
}

std::vector<MealPeriodTotal> mealPeriodTotals(const std::vector<MealPeriod>& periods, const std::vector<int>& hours,
                                              const QDateTime& now, const std::vector<double>& amounts) {
    const int nowMinute = mealMinuteOfDay(now);
    const std::size_t readable = std::min(hours.size(), amounts.size());
    std::vector<MealPeriodTotal> totals;
    totals.reserve(periods.size());
    for (const auto& period : periods) {
        double total = 0;
        for (std::size_t i = 0; i < readable; ++i)
            if (mealPeriodHolds(period, hours[i] * 60)) total += amounts[i];
        MealPeriodProgress progress = MealPeriodProgress::current;
        if (nowMinute >= period.endOrClose())
            progress = MealPeriodProgress::done;
        else if (nowMinute < period.start)
            progress = MealPeriodProgress::upcoming;
        totals.push_back({period, total, period.start / 60.0, period.endOrClose() / 60.0, progress});
    }
    return totals;
}

}  // namespace orvik_domain::meal_periods
