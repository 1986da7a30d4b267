#pragma once
// The business, its users, stock locations and the places inside them.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct Company {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string currency;
    std::string timezone;

    ORVIK_DATASET_RECORD(Company)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("currency", self.currency);
        visit("timezone", self.timezone);
    }
};

struct AppUser {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string email;
    std::string role;
    bool isActive = false;

    ORVIK_DATASET_RECORD(AppUser)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("email", self.email);
        visit("role", self.role);
        visit("isActive", self.isActive);
    }
};

struct Location {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string code;
    bool isActive = false;

    ORVIK_DATASET_RECORD(Location)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("code", self.code);
        visit("isActive", self.isActive);
    }
};

struct Sublocation {
    ORVIK_DATASET_BASE_MEMBERS
    std::string locationId;
    std::string name;
    std::string code;
    bool isActive = false;

    ORVIK_DATASET_RECORD(Sublocation)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("locationId", self.locationId);
        visit("name", self.name);
        visit("code", self.code);
        visit("isActive", self.isActive);
    }
};

}  // namespace orvik_core::dataset_model
