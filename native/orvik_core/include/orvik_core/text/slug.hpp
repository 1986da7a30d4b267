#pragma once
// Slugs: ids and addresses made from a label a person typed.

#include <string>
#include <string_view>

namespace orvik_core::text {

// The label lower-cased (full Unicode case mapping), keeping the ASCII letters
// and digits and any character of also_kept; each run of anything else
// between two kept characters becomes one separator, and none leads or
// trails: make_slug("  Stock & Costing 2! ", '-') is "stock-costing-2",
// make_slug("Caf\u00e9 bar", '_') is "caf_bar".
std::string make_slug(std::string_view label, char separator, std::string_view also_kept = {});

}  // namespace orvik_core::text
