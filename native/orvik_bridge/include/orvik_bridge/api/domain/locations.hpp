#pragma once
// Locations and their sublocations (bins): codes from names, records tidied
// before saving and creation plans. None of these operations fails.
//
// A location code is the text trimmed and upper-cased, runs of anything but
// ASCII digits and capitals made one "_" between kept characters, cut to 16
// characters.

#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainExistingLocation {
    std::string id;
    std::string code;
    bool is_active = true;

    bool operator==(const DomainExistingLocation&) const = default;
};

struct DomainExistingSublocation {
    std::string id;
    std::string location_id;
    std::string code;

    bool operator==(const DomainExistingSublocation&) const = default;
};

struct DomainNormalizedLocation {
    std::string code;
    std::string name;
    bool is_active = true;

    bool operator==(const DomainNormalizedLocation&) const = default;
};

// Only the fields of the outcome are present.
struct DomainLocationCreatePlan {
    std::string outcome;                     // "accepted", "sublocation_accepted" or "refused"
    std::optional<std::string> reason;       // the refusal sentence
    std::optional<std::string> location_id;  // the parent of an accepted sublocation
    std::optional<std::string> code;
    std::optional<std::string> name;  // trimmed
    std::optional<bool> is_active;

    bool operator==(const DomainLocationCreatePlan&) const = default;
};

// May be empty.
std::string domain_location_code(const std::string& text);
// "LOC" when the code of the name is empty.
std::string domain_location_code_from_name(const std::string& name);
DomainNormalizedLocation domain_normalize_location(const std::string& fallback, const std::string& code,
                                                   const std::string& name, bool is_active);
DomainNormalizedLocation domain_normalize_sublocation(const std::string& fallback, const std::string& code,
                                                      const std::string& name, bool is_active);
DomainLocationCreatePlan domain_plan_location_create(const std::string& code, const std::string& name, bool is_active,
                                                     const std::vector<DomainExistingLocation>& existing);
DomainLocationCreatePlan domain_plan_sublocation_create(const std::string& location_id, const std::string& code,
                                                        const std::string& name, bool is_active,
                                                        const std::vector<DomainExistingSublocation>& existing);
// The first active location's id, or "".
std::string domain_default_sublocation_parent(const std::vector<DomainExistingLocation>& locations);
// The code is compared as given, without regard to case.
bool domain_duplicate_sublocation_code(const std::vector<DomainExistingSublocation>& existing,
                                       const std::string& location_id, const std::string& code,
                                       const std::optional<std::string>& exclude_id);

}  // namespace orvik_bridge::api::domain
