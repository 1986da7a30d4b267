#pragma once
// The App dataset's till shift: the same nineteen keys as the core's shift
// record, but numbers keep their integer or floating-point form and the
// written keys keep the table's order.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_domain/dataset/read_num.hpp"

namespace orvik_domain::dataset {

struct PosShift {
    std::string id;
    std::string companyId;
    std::string createdAt;
    std::string updatedAt;
    Num version;
    std::optional<std::string> deletedAt;
    std::string number;  // held as text
    std::string locationId;
    std::string deviceId;
    std::string openedByUserId;
    std::string openedAt;
    Num openingFloat;
    std::optional<std::string> closedByUserId;
    std::optional<std::string> closedAt;
    Num expectedCash;
    std::optional<Num> countedCash;
    std::optional<Num> difference;
    std::string note;
    std::string status;

    // Never fails: a value that is no object reads as the empty map.
    static PosShift fromJson(const nlohmann::json& map);
    // Keys in the table's order; an absent optional key left out.
    nlohmann::ordered_json toJson() const;
};

}  // namespace orvik_domain::dataset
