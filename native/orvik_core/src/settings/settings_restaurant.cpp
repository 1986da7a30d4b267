// The restaurant section and its meal periods.

#include <algorithm>
#include <cmath>

#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

namespace {

struct MealPeriod {
    std::string name;
    std::uint32_t start = 0;
    std::optional<std::uint32_t> end;
};

std::optional<std::uint32_t> clock_minutes(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string t = trim(value.get_ref<const std::string&>());
    if (t.size() != 5 || t[2] != ':') return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4})
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    const unsigned hours = static_cast<unsigned>((t[0] - '0') * 10 + (t[1] - '0'));
    const unsigned minutes = static_cast<unsigned>((t[3] - '0') * 10 + (t[4] - '0'));
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

}  // namespace

std::optional<json> normalize_meal_periods(const json& value) {
    if (!value.is_array() || value.empty() || value.size() > 8) return std::nullopt;
    std::vector<MealPeriod> periods;
    for (const json& e : value) {
        if (!e.is_object()) return std::nullopt;
        auto name_it = e.find("name");
        const std::string name = trim(name_it != e.end() && name_it->is_string() ? name_it->get<std::string>() : "");
        if (name.empty()) return std::nullopt;
        auto start_it = e.find("start");
        if (start_it == e.end()) return std::nullopt;
        const auto start = clock_minutes(*start_it);
        if (!start) return std::nullopt;
        std::optional<std::uint32_t> end;
        if (auto end_it = e.find("end"); end_it != e.end() && !end_it->is_null()) {
            end = clock_minutes(*end_it);
            if (!end || *end <= *start) return std::nullopt;
        }
        periods.push_back({text::truncate_utf16(name, 40), *start, end});
    }
    std::stable_sort(periods.begin(), periods.end(),
                     [](const MealPeriod& a, const MealPeriod& b) { return a.start < b.start; });
    for (std::size_t i = 0; i + 1 < periods.size(); ++i)
        if (periods[i + 1].start < periods[i].end.value_or(1440)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& p : periods) {
        const std::string folded = text::lower(p.name);
        if (std::find(names.begin(), names.end(), folded) != names.end()) return std::nullopt;
        names.push_back(folded);
    }
    json out = json::array();
    for (const auto& p : periods)
        out.push_back({{"end", p.end ? json(format_clock(*p.end)) : json(nullptr)},
                       {"name", p.name},
                       {"start", format_clock(p.start)}});
    return out;
}

json default_restaurant() {
    return {{"defaultAreaId", nullptr},
            {"defaultTurnMinutes", 45},
            {"enabled", false},
            {"markTableNeedsCleaningAfterCheckout", true},
            {"sendToKitchenOnCharge", true}};
}

json build_restaurant(Build& b) {
    const SectionReader r(section_of(b.input, "restaurant"), b.defaults.at("restaurant"));
    json out = json::object();
    const json* area = r.value("defaultAreaId");
    out["defaultAreaId"] = area != nullptr && area->is_string() && !trim(area->get_ref<const std::string&>()).empty()
                               ? *area
                               : json(nullptr);
    const double turn = r.number("defaultTurnMinutes").value_or(r.default_number("defaultTurnMinutes"));
    out["defaultTurnMinutes"] = static_cast<int>(std::floor(std::fmin(std::fmax(turn, 1.0), 1440.0) + 0.5));
    out["enabled"] = r.flag("enabled");
    out["markTableNeedsCleaningAfterCheckout"] = r.flag("markTableNeedsCleaningAfterCheckout");
    out["sendToKitchenOnCharge"] = r.flag("sendToKitchenOnCharge");
    return out;
}

void finish_restaurant(Build& b) {
    json& restaurant = b.output["restaurant"];
    if (!restaurant.is_object()) fail_internal("normalized restaurant is an object");
    const json* section = section_of(b.input, "restaurant");
    if (section == nullptr) return;
    for (const char* key : {"kitchenLocationId", "productionOutputLocationId"}) {
        auto it = section->find(key);
        if (it == section->end() || !it->is_string()) continue;
        const std::string t = trim(it->get_ref<const std::string&>());
        if (!t.empty()) restaurant[key] = t;
    }
    if (auto it = section->find("mealPeriods"); it != section->end())
        if (auto periods = normalize_meal_periods(*it)) restaurant["mealPeriods"] = std::move(*periods);
}

}  // namespace orvik_core::settings
