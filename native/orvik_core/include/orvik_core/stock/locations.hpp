#pragma once
// Stock locations and their sublocations (bins, shelves): short codes made
// from names, records tidied before saving, and creation plans.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvik_core::stock {

struct ExistingLocation {
    std::string id;
    std::string code;
    bool active = true;
};

struct ExistingSublocation {
    std::string id;
    std::string location_id;
    std::string code;
};

struct LocationPlan {
    std::string code;
    std::string name;
    bool active = true;

    bool operator==(const LocationPlan&) const = default;
};

struct SublocationPlan {
    std::string location_id;
    std::string code;
    std::string name;
    bool active = true;

    bool operator==(const SublocationPlan&) const = default;
};

struct NormalizedRecord {
    std::string code;
    std::string name;
    bool active = true;

    bool operator==(const NormalizedRecord&) const = default;
};

// Upper-case ASCII letters and digits in runs joined by "_", at most 16 characters.
std::string location_code(std::string_view text);
// As location_code, "LOC" when that is empty.
std::string location_code_from_name(std::string_view name);

NormalizedRecord normalize_location(std::string_view fallback, std::string_view code, std::string_view name,
                                    bool active);
NormalizedRecord normalize_sublocation(std::string_view fallback, std::string_view code, std::string_view name,
                                       bool active);

// The plan, or the refusal sentence.
std::variant<LocationPlan, std::string> plan_location_create(std::string_view code, std::string_view name, bool active,
                                                             const std::vector<ExistingLocation>& existing);
std::variant<SublocationPlan, std::string> plan_sublocation_create(std::string_view location_id, std::string_view code,
                                                                   std::string_view name, bool active,
                                                                   const std::vector<ExistingSublocation>& existing);

bool duplicate_sublocation_code(const std::vector<ExistingSublocation>& existing, std::string_view location_id,
                                std::string_view code, const std::optional<std::string>& leave_out_id);

std::string default_sublocation_parent(const std::vector<ExistingLocation>& existing);

}  // namespace orvik_core::stock
