#include "orvik_domain/inventory/locations.hpp"

#include <stdexcept>

#include "orvik_bridge/api/domain/locations.hpp"

namespace orvik_domain::inventory {

namespace core = orvik_bridge::api::domain;

namespace {

template <class T>
const T& location_plan_field(const std::optional<T>& field, const char* name) {
    if (!field) throw std::invalid_argument(std::string("The location plan lacks its ") + name + ".");
    return *field;
}

LocationCreatePlan location_plan_of(const core::DomainLocationCreatePlan& plan) {
    if (plan.outcome == "refused") return LocationCreateRefused{location_plan_field(plan.reason, "message")};
    if (plan.outcome == "sublocation_accepted")
        return SublocationCreateAccepted{location_plan_field(plan.location_id, "location id"),
                                         location_plan_field(plan.code, "code"), location_plan_field(plan.name, "name"),
                                         location_plan_field(plan.is_active, "active flag")};
    return LocationCreateAccepted{location_plan_field(plan.code, "code"), location_plan_field(plan.name, "name"),
                                  location_plan_field(plan.is_active, "active flag")};
}

std::vector<core::DomainExistingLocation> existing_locations_of(const std::vector<ExistingLocation>& locations) {
    std::vector<core::DomainExistingLocation> out;
    out.reserve(locations.size());
    for (const ExistingLocation& location : locations) out.push_back({location.id, location.code, location.isActive});
    return out;
}

std::vector<core::DomainExistingSublocation> existing_sublocations_of(
    const std::vector<ExistingSublocation>& sublocations) {
    std::vector<core::DomainExistingSublocation> out;
    out.reserve(sublocations.size());
    for (const ExistingSublocation& sublocation : sublocations)
        out.push_back({sublocation.id, sublocation.locationId, sublocation.code});
    return out;
}

}  // namespace

std::string defaultSublocationParent(const std::vector<ExistingLocation>& locations) {
    return core::domain_default_sublocation_parent(existing_locations_of(locations));
}

LocationCreatePlan planLocationCreate(const std::string& code, bool isActive,
                                      const std::vector<ExistingLocation>& existing, const std::string& name) {
    return location_plan_of(core::domain_plan_location_create(code, name, isActive, existing_locations_of(existing)));
}

LocationCreatePlan planSublocationCreate(const std::string& code, bool isActive, const std::string& locationId,
                                         const std::string& name, const std::vector<ExistingSublocation>& existing) {
    return location_plan_of(
        core::domain_plan_sublocation_create(locationId, code, name, isActive, existing_sublocations_of(existing)));
}

bool duplicateSublocationCode(const std::vector<ExistingSublocation>& existing, const std::string& locationId,
                              const std::string& code, const std::optional<std::string>& exceptId) {
    return core::domain_duplicate_sublocation_code(existing_sublocations_of(existing), locationId, code, exceptId);
}

}  // namespace orvik_domain::inventory
