#pragma once
// How much of a product can still be sold, and how much each open sales
// order still holds of it. Both rules are the core's; this front converts.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::availability {

// Stock on hand split into what can be sold and how far open orders
// over-reserve it. Both are 0 or more and at most one is above 0.
struct StockAvailability {
    double available = 0;
    double shortBy = 0;  // reserved stock the shelf cannot cover

    // reserved may be any number; a negative reservation counts as none.
    static StockAvailability of(double reserved, double onHand);

    bool operator==(const StockAvailability&) const = default;
};

struct AvailabilityOrder {
    std::string id;
    std::string status;
    std::string number;
    std::string terms;

    bool operator==(const AvailabilityOrder&) const = default;
};

struct AvailabilityLine {
    std::string orderId;
    std::string productId;
    double quantity = 0;  // base units: the line quantity times its unit factor

    bool operator==(const AvailabilityLine&) const = default;
};

// One stock movement as the order rules read it.
struct FulfillmentStockMovement {
    std::string locationId;
    std::string productId;
    double qty = 0;  // signed: negative when stock leaves
    std::string type;
    std::optional<std::string> relatedDocumentId;  // the sales order it belongs to
    std::string note;

    bool operator==(const FulfillmentStockMovement&) const = default;
};

struct ReservedOrderProduct {
    std::string orderId;
    std::string productId;
    double reserved = 0;  // ordered but not yet picked, above 0

    nlohmann::json toJson() const;
    bool operator==(const ReservedOrderProduct&) const = default;
};

// What every open order that is not a till sale still holds of productId, in
// the order of the orders' first line of it.
std::vector<ReservedOrderProduct> reservedQuantityByProduct(const std::vector<AvailabilityLine>& lines,
                                                            const std::vector<AvailabilityOrder>& orders,
                                                            const std::string& productId,
                                                            const std::vector<FulfillmentStockMovement>& movements);

}  // namespace orvik_domain::availability
