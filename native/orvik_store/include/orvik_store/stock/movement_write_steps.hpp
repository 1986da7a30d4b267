#pragma once
// The write road of stock movements: new manual adjustments need a reason
// and get the quantities they change, new movements get their author, and
// every write is costed. Added to a store's write steps when it is set up.

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace orvik_store::store {
class EntityRepository;
class Store;
class WriteSteps;
}  // namespace orvik_store::store

namespace orvik_store::stock {

inline constexpr const char* kMissingReason = "Pick a reason for this stock adjustment.";
inline constexpr const char* kReasonNotAllowed = "That reason can't be picked for an adjustment.";
inline constexpr const char* kOtherWithoutNote = "Say what happened in the note when the reason is Other.";

// Adds, for "stock_movements" and in this order: the reason check, the
// quantity fill, the author stamp and the costing step.
void add_movement_write_steps(store::WriteSteps& steps);

// The steps, for the writer of the movements. The first two do nothing
// while the writer's entry checks are off.
// Refuses the first new manual adjustment without a valid reason.
void refuse_unreasoned_adjustments(store::EntityRepository& movements, const std::vector<nlohmann::json>& rows);
// New adjustments without both quantities get them from the stock on hand
// plus the adjustments before them in the same call.
std::vector<nlohmann::json> fill_adjustment_quantities(store::EntityRepository& movements,
                                                       std::vector<nlohmann::json> rows);
// New movements without an author get the writer's sink author.
std::vector<nlohmann::json> stamp_authors(store::EntityRepository& movements, std::vector<nlohmann::json> rows);

// Stock on hand of a product at a location (live movements of the company).
double on_hand_at(store::Store& store, std::string_view product_id, std::string_view location_id);

}  // namespace orvik_store::stock
