#pragma once
// A map of text to quantity that keeps the order in which its keys were
// first listed: the on-hand totals and the per-product and per-line
// quantities of the stock rules, whose order the rules rely on.

#include <string>
#include <utility>
#include <vector>

namespace orvik_domain::inventory {

// Each key at most once, in order of first appearance.
using QuantityMap = std::vector<std::pair<std::string, double>>;

// The on-hand key of a product at a location: product id, U+001F, location id.
std::string onHandKey(const std::string& productId, const std::string& locationId);

}  // namespace orvik_domain::inventory
