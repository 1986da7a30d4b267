#pragma once
// How much of a product is still promised to open sales orders.

#include <string>
#include <vector>

#include "orvik_core/sales/sales_order_fulfillment.hpp"

namespace orvik_core::stock {

struct AvailabilityOrder {
    std::string id;
    std::string status;
    std::string number;
    std::string terms;
};

// Quantity in the product's base unit.
struct AvailabilityLine {
    std::string order_id;
    std::string product_id;
    double quantity = 0;
};

struct ReservedOrderProduct {
    std::string order_id;
    std::string product_id;
    double reserved = 0;

    bool operator==(const ReservedOrderProduct&) const = default;
};

// Open orders (not rung up at the till) reserve what they ordered less what
// their sales already took.
std::vector<ReservedOrderProduct> reserved_quantity_by_product(
    const std::string& product_id, const std::vector<AvailabilityOrder>& orders,
    const std::vector<AvailabilityLine>& lines, const std::vector<sales::FulfillmentStockMovement>& movements);

}  // namespace orvik_core::stock
