// Location and sublocation codes, records and creation plans.

#include "orvik_bridge/api/domain/locations.hpp"

#include <type_traits>
#include <variant>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/stock/locations.hpp"

namespace orvik_bridge::api::domain {

namespace core = orvik_core::stock;

namespace {

std::vector<core::ExistingLocation> core_locations(const std::vector<DomainExistingLocation>& locations) {
    std::vector<core::ExistingLocation> out;
    out.reserve(locations.size());
    for (const auto& l : locations) out.push_back({l.id, l.code, l.is_active});
    return out;
}

std::vector<core::ExistingSublocation> core_sublocations(const std::vector<DomainExistingSublocation>& existing) {
    std::vector<core::ExistingSublocation> out;
    out.reserve(existing.size());
    for (const auto& s : existing) out.push_back({s.id, s.location_id, s.code});
    return out;
}

DomainNormalizedLocation normalized_location(const core::NormalizedRecord& record) {
    return {record.code, record.name, record.active};
}

// The rule's three-way plan as one record; the fields of other outcomes stay absent.
template <class Plan>
DomainLocationCreatePlan location_create_plan(const std::variant<Plan, std::string>& plan) {
    DomainLocationCreatePlan out;
    if (const auto* reason = std::get_if<std::string>(&plan)) {
        out.outcome = "refused";
        out.reason = *reason;
        return out;
    }
    const Plan& accepted = std::get<Plan>(plan);
    if constexpr (std::is_same_v<Plan, core::SublocationPlan>) {
        out.outcome = "sublocation_accepted";
        out.location_id = accepted.location_id;
    } else {
        out.outcome = "accepted";
    }
    out.code = accepted.code;
    out.name = accepted.name;
    out.is_active = accepted.active;
    return out;
}

}  // namespace

std::string domain_location_code(const std::string& text) {
    return infallible([&] { return core::location_code(text); });
}

std::string domain_location_code_from_name(const std::string& name) {
    return infallible([&] { return core::location_code_from_name(name); });
}

DomainNormalizedLocation domain_normalize_location(const std::string& fallback, const std::string& code,
                                                   const std::string& name, bool is_active) {
    return infallible([&] { return normalized_location(core::normalize_location(fallback, code, name, is_active)); });
}

DomainNormalizedLocation domain_normalize_sublocation(const std::string& fallback, const std::string& code,
                                                      const std::string& name, bool is_active) {
    return infallible(
        [&] { return normalized_location(core::normalize_sublocation(fallback, code, name, is_active)); });
}

DomainLocationCreatePlan domain_plan_location_create(const std::string& code, const std::string& name, bool is_active,
                                                     const std::vector<DomainExistingLocation>& existing) {
    return infallible([&] {
        return location_create_plan(core::plan_location_create(code, name, is_active, core_locations(existing)));
    });
}

DomainLocationCreatePlan domain_plan_sublocation_create(const std::string& location_id, const std::string& code,
                                                        const std::string& name, bool is_active,
                                                        const std::vector<DomainExistingSublocation>& existing) {
    return infallible([&] {
        return location_create_plan(
            core::plan_sublocation_create(location_id, code, name, is_active, core_sublocations(existing)));
    });
}

std::string domain_default_sublocation_parent(const std::vector<DomainExistingLocation>& locations) {
    return infallible([&] { return core::default_sublocation_parent(core_locations(locations)); });
}

bool domain_duplicate_sublocation_code(const std::vector<DomainExistingSublocation>& existing,
                                       const std::string& location_id, const std::string& code,
                                       const std::optional<std::string>& exclude_id) {
    return infallible(
        [&] { return core::duplicate_sublocation_code(core_sublocations(existing), location_id, code, exclude_id); });
}

}  // namespace orvik_bridge::api::domain
