#pragma once
// The received lines and on-hand totals that a goods receipt works with.

#include <optional>
#include <string>

namespace orvik_bridge::api::domain {

// One received line of a goods receipt.
struct DomainBackorderReceipt {
    std::string product_id;
    std::optional<std::string> location_id;
    double quantity = 0;

    bool operator==(const DomainBackorderReceipt&) const = default;
};

// key: a product id, or product id, U+001F, location id.
struct DomainOnHandTotal {
    std::string key;
    double quantity = 0;

    bool operator==(const DomainOnHandTotal&) const = default;
};

}  // namespace orvik_bridge::api::domain
