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

// --- Purchasing ------------------------------------------------------------------
// cost line: {"id", "quantity", "unit_cost", "discount_type", "discount_value"}.

// amount and discount_value: a loosely typed figure as JSON text ("12", "\"12\"", "null").
double domain_calculate_discounted_line_total(const std::string& amount,
                                              const std::optional<std::string>& discount_type,
                                              const std::string& discount_value);
// {"lines": [{"id", "quantity", "unit_cost", "line_total"}], "subtotal", "tax", "freight", "total"}.
std::string domain_calculate_purchase_order_totals(const std::string& lines, const std::string& freight,
                                                   const std::string& tax);
double domain_purchase_line_landed_unit_cost(const std::string& lines, const std::string& line,
                                             const std::string& freight, const std::string& tax);
// header: {"status", "total", "paid"}.
double domain_purchase_order_payment_balance(const std::string& header);
double domain_returnable_purchase_quantity(double held, double on_hand);
// lines: [{"id", "product_id", "ordered", "received"}]; requested: none, or
// [{"line_id", "quantity"}]. [{"line_id", "product_id", "qty"}].
std::string domain_plan_purchase_receipt(const std::string& lines, const std::optional<std::string>& requested);

// --- Return locations -------------------------------------------------------------
// movements: [{"id", "productId", "type", "qty", "locationId", "location",
// "relatedDocumentId", "createdAt", "deletedAt"}], any key may be missing.
// [{"locationId", "location", "quantity"}], keys in that order.
std::string domain_allocate_return(const std::string& movements, const std::string& order_id,
                                   const std::string& product_id, double quantity);

}  // namespace orvik_bridge::api::domain
