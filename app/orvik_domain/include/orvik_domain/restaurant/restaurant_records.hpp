#pragma once
// The restaurant records the till's tickets and the restaurant fronts share.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::restaurant {

// One line of a restaurant order; its figures are kept as stored (a number, a
// text or absent) and read by the core.
struct RestaurantOrderLine {
    std::string id;
    std::string productId;
    std::optional<std::string> description;
    std::optional<std::string> sku;
    availability::LooseValue quantity;
    availability::LooseValue unitPrice;
    availability::LooseValue cancelledQuantity;
    availability::LooseValue sentQuantity;  // already sent to the kitchen
    std::optional<std::string> note;        // for the kitchen
    std::optional<double> lineNumber;
    double lineTotal = 0;

    // {"cancelledQuantity", "description", "id", "lineTotal", "lineNumber",
    // "note", "productId", "quantity", "sentQuantity", "sku", "unitPrice"};
    // "lineNumber" only when present.
    nlohmann::ordered_json toJson() const;
    bool operator==(const RestaurantOrderLine&) const = default;
};

// One kitchen item of a restaurant order.
struct RestaurantKitchenItem {
    std::string id;
    std::string restaurantOrderId;
    std::string status;  // "new", "preparing", "ready", "served" or "cancelled"
    std::optional<std::string> cancelledAt;

    bool operator==(const RestaurantKitchenItem&) const = default;
};

}  // namespace orvik_domain::restaurant
