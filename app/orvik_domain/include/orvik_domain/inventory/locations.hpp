#pragma once
// Planning a new stock location or sublocation (bin) and checking sublocation
// codes, with the refusal sentences the screens show. The rules are the core's.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik_domain::inventory {

struct ExistingLocation {
    std::string id;
    std::string code;
    bool isActive = true;

    bool operator==(const ExistingLocation&) const = default;
};

struct ExistingSublocation {
    std::string id;
    std::string locationId;
    std::string code;

    bool operator==(const ExistingSublocation&) const = default;
};

struct LocationCreateAccepted {
    std::string code;
    std::string name;  // trimmed
    bool isActive = true;

    bool operator==(const LocationCreateAccepted&) const = default;
};

struct SublocationCreateAccepted {
    std::string locationId;
    std::string code;
    std::string name;
    bool isActive = true;

    bool operator==(const SublocationCreateAccepted&) const = default;
};

struct LocationCreateRefused {
    std::string message;  // the sentence the screen shows

    bool operator==(const LocationCreateRefused&) const = default;
};

using LocationCreatePlan = std::variant<LocationCreateAccepted, SublocationCreateAccepted, LocationCreateRefused>;

// The first active location's id, else the first location's, else "".
std::string defaultSublocationParent(const std::vector<ExistingLocation>& locations);
LocationCreatePlan planLocationCreate(const std::string& code, bool isActive,
                                      const std::vector<ExistingLocation>& existing, const std::string& name);
LocationCreatePlan planSublocationCreate(const std::string& code, bool isActive, const std::string& locationId,
                                         const std::string& name, const std::vector<ExistingSublocation>& existing);
// Another sublocation of the location (not exceptId) has the code, ignoring case.
bool duplicateSublocationCode(const std::vector<ExistingSublocation>& existing, const std::string& locationId,
                              const std::string& code, const std::optional<std::string>& exceptId);

}  // namespace orvik_domain::inventory
