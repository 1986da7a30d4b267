#pragma once
// Legacy quote review commands of this device: an owner or administrator
// decides once how an older quote is settled ("newOffer" or "linkOrder"); the
// decision is queued as a review original and kept as a review intent until
// its result arrives. Refusals throw StoreError carrying the sentence.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

inline constexpr const char* kDisabled = "Legacy quote review is disabled or unsupported on this server";
inline constexpr const char* kReviewerRequired = "An active owner or administrator must review this quote";
inline constexpr const char* kMissingSource = "Missing captured source";
inline constexpr const char* kScopeMismatch = "Review context scope mismatch";
inline constexpr const char* kExplainDecision = "Choose an explicit decision and explain its reason";
inline constexpr const char* kUnresolvedWork =
    "This source or selected order has unresolved queued work. Its originals remain unchanged; resolve that work "
    "before review.";
inline constexpr const char* kMissingOrder = "The selected historical order is missing or deleted; no link was created";
inline constexpr const char* kMissingOfferId = "Missing fresh offer ID";
inline constexpr const char* kOfferNotFresh = "Replacement offer needs a fresh identity";
inline constexpr const char* kMissingLines = "Missing source lines";
inline constexpr const char* kReviewIdentityReused = "Review original or authenticated custody identity reused";

// Records the decision and queues its original, in one store transaction:
// {"commandId", "state": "pending"}, or {"state": "pending"} while one waits,
// or {"review", "state": "accepted"} once decided. `fresh_offer` is read only
// for "newOffer".
nlohmann::json submit_review(store::Store& store, const nlohmann::json& context, std::string_view decision,
                             std::string_view reason, const nlohmann::json& fresh_offer, std::string_view user_id);
// Withdraws the quote's queued review originals and answers review_view().
nlohmann::json archive_review(store::Store& store, std::string_view source_id, bool lan_client);
// {"enabled", "floorActive", "intents", "review", "supported"}.
nlohmann::json review_view(store::Store& store, std::string_view source_id);
// {"localName", "localUserId"} of an active owner or administrator.
nlohmann::json reviewer(store::Store& store, std::string_view user_id);
// Refuses while queued work names the source or the target anywhere.
void refuse_pending(store::Store& store, std::string_view source_id, const std::optional<std::string>& target_id);
// A text equal to an id, at any depth of arrays and member values.
bool contains(const nlohmann::json& value, const std::vector<std::string>& ids);
bool valid_original(store::Store& store, const outbox::PendingMutation& item);
// A stored review result answers exactly this original.
bool review_proof(store::Store& store, const outbox::PendingMutation& item);
// Records the intent of an original; a repeat with the same body, peer and
// reviewer writes nothing, anything else under that id is refused.
void retain_review(store::Store& store, const outbox::PendingMutation& item, const std::optional<std::string>& peer,
                   const nlohmann::json* context, std::string_view reviewer_id);

}  // namespace orvik_store::quotes
