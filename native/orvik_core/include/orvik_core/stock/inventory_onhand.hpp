#pragma once
// On-hand quantities: sums of the signed quantities of stock movements, per
// product, location and sublocation.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::stock {

struct OnHandMovement {
    std::string product_id;
    std::string location_id;
    std::optional<std::string> sublocation_id;
    double quantity = 0;

    // Reads the quantity leniently: anything unreadable counts 0.
    static OnHandMovement from(std::string product_id, std::string location_id,
                               std::optional<std::string> sublocation_id, const nlohmann::json& quantity);
};

// Keys with their sums, in the order each key was first met.
using OrderedQuantities = std::vector<std::pair<std::string, double>>;

double compute_product_on_hand(std::string_view product_id, const std::vector<OnHandMovement>& movements);
double compute_location_on_hand(std::string_view product_id, std::string_view location_id,
                                const std::vector<OnHandMovement>& movements);
// Without a sublocation id only movements outside any sublocation count.
double compute_sublocation_on_hand(std::string_view product_id, std::string_view location_id,
                                   const std::optional<std::string>& sublocation_id,
                                   const std::vector<OnHandMovement>& movements);
OrderedQuantities compute_on_hand_by_product(const std::vector<OnHandMovement>& movements);
// Product id, U+001F, location id.
std::string on_hand_by_product_location_key(std::string_view product_id, std::string_view location_id);
OrderedQuantities compute_on_hand_by_product_location(const std::vector<OnHandMovement>& movements);

}  // namespace orvik_core::stock
