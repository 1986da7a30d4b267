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
#include <functional>
#include <optional>
#include <string>

#include "orvik_bridge/registry/worker_pool.hpp"

namespace orvik_bridge::api::domain {

// --- On-hand sums, stock counts, transfers and low stock --------------------
// Movements: [{"product_id", "location_id", "quantity_json", "sublocation_id"}],
// "quantity_json" being a text that holds the signed quantity as JSON.

double domain_compute_product_on_hand(const std::string& product_id, const std::string& movements);
double domain_compute_location_on_hand(const std::string& product_id, const std::string& location_id,
                                       const std::string& movements);
double domain_compute_sublocation_on_hand(const std::string& product_id, const std::string& location_id,
                                          const std::optional<std::string>& sublocation_id,
                                          const std::string& movements);
// [{"key", "quantity"}] in first-appearance order.
std::string domain_compute_on_hand_by_product(const std::string& movements);
std::string domain_compute_on_hand_by_product_location(const std::string& movements);
// Product id, U+001F, location id.
std::string domain_on_hand_by_product_location_key(const std::string& product_id, const std::string& location_id);

// counted: {product id: typed text}; products: [{"id", "sku", "name",
// "on_hand", "unit_cost", "product_type", "is_active"}]. Rows: [{"product_id",
// "sku", "product", "expected", "counted", "variance", "unit_cost", "value_change"}].
std::string domain_build_stock_count_rows(const std::string& counted, const std::string& location_id,
                                          const std::string& products, const std::string& movements);
// The same on the bridge's worker pool; the reply carries the rows or the refusal.
void domain_build_stock_count_rows_async(std::string counted, std::string location_id, std::string products,
                                         std::string movements,
                                         std::function<void(registry::Answer<std::string>)> reply);
std::string domain_stock_count_adjustments(const std::string& rows);
bool domain_is_countable_product(const std::string& product);

// {"movements": [{"product_id", "location_id", "qty", "type", "note",
// "unit_cost"}], "refused": sentence or null}.
std::string domain_plan_stock_transfer(double available, const std::string& from_location_id,
                                       const std::string& from_location_name, const std::string& product_id,
                                       double quantity, const std::string& to_location_id,
                                       const std::string& to_location_name, double unit_cost,
                                       const std::optional<std::string>& note);

// products: [{"id", "sku", "name", "is_active", "product_type", "on_hand",
// "reorder_point", "deleted_at", "tracks_stock"}].
std::string domain_low_stock_products(const std::string& products);
// {"products", "count", "message"}, or null when nothing is low.
std::string domain_build_low_stock_alert(const std::string& products);
bool domain_should_notify_low_stock(const std::optional<std::string>& last_notified, const std::string& current);
// {"available", "short"}.
std::string domain_stock_availability(double on_hand, double reserved);

// orders: [{"id", "status", "number", "notes"}]; lines: [{"order_id",
// "product_id", "quantity"}]; movements: [{"location_id", "product_id",
// "quantity", "kind", "reference_id", "note"}]. [{"order_id", "product_id", "quantity"}].
std::string domain_reserved_quantity_by_product(const std::string& product_id, const std::string& orders,
                                                const std::string& lines, const std::string& movements);

// --- Locations and sublocations ---------------------------------------------
// existing locations: [{"id", "code", "is_active"}]; existing sublocations:
// [{"id", "location_id", "code"}].

std::string domain_location_code(const std::string& text);
std::string domain_location_code_from_name(const std::string& name);
// {"code", "name", "is_active"}.
std::string domain_normalize_location(const std::string& fallback, const std::string& code, const std::string& name,
                                      bool is_active);
std::string domain_normalize_sublocation(const std::string& fallback, const std::string& code, const std::string& name,
                                         bool is_active);
// {"outcome": "accepted" | "sublocation_accepted" | "refused", "reason",
// "location_id", "code", "name", "is_active"}, the fields of other outcomes null.
std::string domain_plan_location_create(const std::string& code, const std::string& name, bool is_active,
                                        const std::string& existing);
std::string domain_plan_sublocation_create(const std::string& location_id, const std::string& code,
                                           const std::string& name, bool is_active, const std::string& existing);
std::string domain_default_sublocation_parent(const std::string& locations);
bool domain_duplicate_sublocation_code(const std::string& existing, const std::string& location_id,
                                       const std::string& code, const std::optional<std::string>& exclude_id);

// --- Stock adjustments and reason codes --------------------------------------

bool domain_can_add_stock(bool is_active, const std::string& product_type);
std::optional<std::string> domain_validate_stock_adjustment(const std::string& location_id,
                                                            std::optional<bool> is_active,
                                                            const std::optional<std::string>& product_type,
                                                            const std::string& counted);
std::optional<std::string> domain_validate_direct_stock_addition(const std::string& location_id,
                                                                 std::optional<bool> is_active,
                                                                 const std::optional<std::string>& product_type,
                                                                 const std::string& quantity,
                                                                 const std::string& unit_cost);
// "reasonRequired", "reasonNotAllowed" or "noteRequired"; none when valid.
std::optional<std::string> domain_validate_stock_adjustment_reason(const std::string& reason, const std::string& note);
// JSON lists of codes.
std::string domain_stock_adjustment_manual_reasons();
std::string domain_stock_adjustment_system_reasons();
std::optional<std::string> domain_stock_adjustment_reason_label_key(const std::string& reason);
std::string domain_web_stock_adjustment_reason(const std::optional<std::string>& reason, const std::string& note);
// movement: {"note", "product_id", "quantity", "related_document_id", "type",
// "related_document_line_id"}.
bool domain_is_discard_write_off(const std::string& movement);

// --- Recipes and assemblies --------------------------------------------------
// recipe: {"product_id", "mode", "yield", "lines": [{"component_id",
// "quantity", "waste_percent"}]}.

double domain_recipe_need_per_unit(const std::string& line, double yield);
// {component id: per-unit quantity text}.
std::string domain_recipe_per_unit_components(const std::string& recipe);
// costs: {component id: unit cost}. {"batch_cost", "unit_cost"}.
std::string domain_recipe_cost(const std::string& recipe, const std::string& costs);
// available: {component id: on hand}. {"units", "limiting_component_id"}.
std::string domain_recipe_makeable(const std::string& recipe, const std::string& available);
// products: [{"id", "name", "product_type", "is_active", "recipe_mode"}];
// recipes: every recipe of the workspace. {"code", "product_name"} or null.
std::string domain_recipe_problem(const std::string& recipe, const std::string& products, const std::string& recipes);
// components: {product id: typed quantity per unit built}. Rows: [{"product_id",
// "sku", "product", "available", "qty_per_build", "total_consume", "unit_cost", "value"}].
std::string domain_build_assembly_rows(double quantity, const std::string& components, const std::string& location_id,
                                       const std::string& product_id, const std::string& products,
                                       const std::string& movements);
std::optional<std::string> domain_assembly_blocker(double quantity, const std::string& product_id,
                                                   const std::string& rows);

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
// lines: [{"product_id", "ordered", "received"}]; movements: [{"reference_id", "kind"}].
std::string domain_purchase_order_fulfillment_status(const std::string& purchase_order_id, const std::string& lines,
                                                     const std::string& movements);

// --- Return locations -------------------------------------------------------------
// movements: [{"id", "productId", "type", "qty", "locationId", "location",
// "relatedDocumentId", "createdAt", "deletedAt"}], any key may be missing.
// [{"locationId", "location", "quantity"}], keys in that order.
std::string domain_allocate_return(const std::string& movements, const std::string& order_id,
                                   const std::string& product_id, double quantity);

}  // namespace orvik_bridge::api::domain
