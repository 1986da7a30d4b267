#pragma once
// Where returned goods go back into stock: to the locations the sale took
// them from, no more at a location than was sold there and not yet returned.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_core::stock {

struct LocatedMovement {
    std::string id;
    std::string product_id;
    std::string type;
    double qty = 0;
    std::string location_id;
    std::string location;
    std::optional<std::string> related_document_id;
    std::string created_at;
    std::optional<std::string> deleted_at;

    // camelCase keys; missing texts read empty, the quantity leniently.
    static LocatedMovement from_value(const nlohmann::json& value);
};

struct ReturnPortion {
    std::string location_id;
    std::string location;
    double quantity = 0;

    bool operator==(const ReturnPortion&) const = default;
};

std::vector<ReturnPortion> allocate_return(const std::vector<LocatedMovement>& movements,
                                           const std::string& document_id, const std::string& product_id,
                                           double quantity);

// A JSON list of {"locationId", "location", "quantity"}, keys in that order.
std::string portions_text(const std::vector<ReturnPortion>& portions);

}  // namespace orvik_core::stock
