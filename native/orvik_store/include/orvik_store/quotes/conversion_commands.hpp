#pragma once
// Quote conversion commands of this device: the conversion view of a quote,
// submitting a conversion into a sales order as a queued original with its
// intent, and withdrawing queued originals. The order itself is written only
// when the conversion bundle comes back. Refusals throw StoreError carrying
// the sentence.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

inline constexpr const char* kUnsupported = "This server or hub does not support atomic quote conversion.";
inline constexpr const char* kViewScopeMismatch = "Conversion view scope mismatch";
inline constexpr const char* kSyncFirst = "Sync this quote before converting it.";
inline constexpr const char* kQuoteChanged = "Quote changed or has pending edits. Reopen after sync before converting.";
inline constexpr const char* kQuoteMissing = "Quote is missing";
inline constexpr const char* kStatusRefused = "This quote cannot be converted; refresh its current status.";
inline constexpr const char* kTargetExists = "Target order identity already exists";
inline constexpr const char* kNoLines = "Quote has no lines";
inline constexpr const char* kConversionIdentityReused = "Conversion command identity or custody owner reused";

// The quote's edit view with the conversion members added.
nlohmann::json conversion_view(store::Store& store, std::string_view quote_id);
// {"commandId", "state": "pending", "targetId"}, or {"state": "pending"} while
// one waits, or {"conversion", "state": "accepted"} once converted.
nlohmann::json submit_conversion(store::Store& store, std::string_view quote_id, const nlohmann::json& observed_view,
                                 std::string_view target_id, std::string_view target_number, std::string_view date);
// Withdraws the quote's queued conversion originals and answers conversion_view().
nlohmann::json archive_conversion(store::Store& store, std::string_view quote_id, bool lan_client);
// Records the intent of an original; a repeat with the same body and peer
// writes nothing, anything else under that id is refused.
void retain_conversion(store::Store& store, const outbox::PendingMutation& item,
                       const std::optional<std::string>& peer);
// The stored conversion bundle answers exactly this original.
bool conversion_proof(store::Store& store, const outbox::PendingMutation& item);

}  // namespace orvik_store::quotes
