// Location and sublocation codes, records and creation plans.

#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/locations.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace stock = orvik_core::stock;

namespace {

std::vector<stock::ExistingLocation> existing_locations(const std::string& text, std::string_view name) {
    return parse_list(text, name, [](const Record& r) {
        stock::ExistingLocation l;
        l.id = r.text("id");
        l.code = r.text("code");
        l.active = r.flag("is_active");
        return l;
    });
}

std::vector<stock::ExistingSublocation> existing_sublocations(const std::string& text) {
    return parse_list(text, "existing", [](const Record& r) {
        stock::ExistingSublocation s;
        s.id = r.text("id");
        s.location_id = r.text("location_id");
        s.code = r.text("code");
        return s;
    });
}

std::string normalized_text(const stock::NormalizedRecord& record) {
    return write({{"code", record.code}, {"name", record.name}, {"is_active", record.active}});
}

// The plan record: every field present, those of other outcomes null.
json create_plan(const char* outcome) {
    return {{"outcome", outcome}, {"reason", nullptr}, {"location_id", nullptr},
            {"code", nullptr},    {"name", nullptr},   {"is_active", nullptr}};
}

template <class Plan>
std::string location_create_plan(const std::variant<Plan, std::string>& plan) {
    if (const auto* reason = std::get_if<std::string>(&plan)) {
        json out = create_plan("refused");
        out["reason"] = *reason;
        return write(out);
    }
    const Plan& accepted = std::get<Plan>(plan);
    json out;
    if constexpr (std::is_same_v<Plan, stock::SublocationPlan>) {
        out = create_plan("sublocation_accepted");
        out["location_id"] = accepted.location_id;
    } else {
        out = create_plan("accepted");
    }
    out["code"] = accepted.code;
    out["name"] = accepted.name;
    out["is_active"] = accepted.active;
    return write(out);
}

}  // namespace

std::string domain_location_code(const std::string& text) { return stock::location_code(text); }

std::string domain_location_code_from_name(const std::string& name) { return stock::location_code_from_name(name); }

std::string domain_normalize_location(const std::string& fallback, const std::string& code, const std::string& name,
                                      bool is_active) {
    return normalized_text(stock::normalize_location(fallback, code, name, is_active));
}

std::string domain_normalize_sublocation(const std::string& fallback, const std::string& code, const std::string& name,
                                         bool is_active) {
    return normalized_text(stock::normalize_sublocation(fallback, code, name, is_active));
}

std::string domain_plan_location_create(const std::string& code, const std::string& name, bool is_active,
                                        const std::string& existing) {
    return location_create_plan(
        stock::plan_location_create(code, name, is_active, existing_locations(existing, "existing")));
}

std::string domain_plan_sublocation_create(const std::string& location_id, const std::string& code,
                                           const std::string& name, bool is_active, const std::string& existing) {
    return location_create_plan(
        stock::plan_sublocation_create(location_id, code, name, is_active, existing_sublocations(existing)));
}

std::string domain_default_sublocation_parent(const std::string& locations) {
    return stock::default_sublocation_parent(existing_locations(locations, "locations"));
}

bool domain_duplicate_sublocation_code(const std::string& existing, const std::string& location_id,
                                       const std::string& code, const std::optional<std::string>& exclude_id) {
    return stock::duplicate_sublocation_code(existing_sublocations(existing), location_id, code, exclude_id);
}

}  // namespace orvik_bridge::api::domain
