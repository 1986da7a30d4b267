#pragma once
// Stock, location and purchasing rules offered to the App. None touches a
// store; all answer on the calling thread except the one "_async" twin. Each
// call converts its arguments, runs one rule of orvik_core and converts the
// answer back.
//
// Plain values (texts, numbers, flags) pass as they are. Records, lists and
// maps pass as JSON text whose keys are the record's field names
// ("product_id", "is_active"), and come back as compact JSON text (keys in
// ascending order, whole reals written 5.0, an absent optional as null). A
// loosely typed figure (a quantity typed by a person) is any JSON value: a
// number or a text stands for itself, anything else reads as null.
//
// A JSON argument that does not parse, repeats a key or has the wrong shape
// is refused with a BridgeError whose text is one sentence naming the
// argument and the place ("Invalid products JSON: products[1].sku must be
// text."); nothing is computed then. Number fields accept null for a value
// that is not a number.

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_bridge::api::domain {

// --- Product variants ----------------------------------------------------------
// product: {"id", "sku", "is_active", "deleted_at", "parent_product_id",
// "option_values": [{"axis", "value"}]}, option values in the product's order.

bool domain_has_variants(const std::string& product, const std::string& products);
// JSON list of positions in products.
std::string domain_variants_of_indices(const std::string& parent_id, const std::string& products);
// JSON list of axis names.
std::string domain_variant_axes(const std::string& parent_id, const std::string& products);
std::string domain_variant_label(const std::string& product);
std::string domain_sellable_product_indices(const std::string& products);

}  // namespace orvik_bridge::api::domain
