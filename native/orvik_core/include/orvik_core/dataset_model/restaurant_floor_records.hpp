#pragma once
// Restaurant areas, tables and table states.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct RestaurantArea {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    double sortOrder = 0;
    bool isActive = false;

    ORVIK_DATASET_RECORD(RestaurantArea)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("sortOrder", self.sortOrder);
        visit("isActive", self.isActive);
    }
};

struct RestaurantTable {
    ORVIK_DATASET_BASE_MEMBERS
    std::string areaId;
    std::string name;
    std::string code;
    double capacity = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string shape;
    double rotation = 0;
    double sortOrder = 0;
    bool isActive = false;

    ORVIK_DATASET_RECORD(RestaurantTable)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("areaId", self.areaId);
        visit("name", self.name);
        visit("code", self.code);
        visit("capacity", self.capacity);
        visit("x", self.x);
        visit("y", self.y);
        visit("width", self.width);
        visit("height", self.height);
        visit("shape", self.shape);
        visit("rotation", self.rotation);
        visit("sortOrder", self.sortOrder);
        visit("isActive", self.isActive);
    }
};

struct RestaurantTableState {
    ORVIK_DATASET_BASE_MEMBERS
    std::string tableId;
    std::string serviceStatus;
    std::string note;

    ORVIK_DATASET_RECORD(RestaurantTableState)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("tableId", self.tableId);
        visit("serviceStatus", self.serviceStatus);
        visit("note", self.note);
    }
};

}  // namespace orvik_core::dataset_model
