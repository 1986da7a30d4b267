#pragma once
// The store side of legacy quote reviews: the company's review capability and
// floor, the immutable review results, this device's review intents and the
// buffer of rows waiting for a review. Side tables are created by ensure_review_tables();
// the flag readers never create them and read anything unreadable as false.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

inline constexpr const char* kUnderReview =
    "This historical quote has a pending or accepted review. Open its review result instead of changing it.";
inline constexpr const char* kLegacyQueueReviewRequired =
    "LEGACY_QUEUE_REVIEW_REQUIRED: older queued business originals must finish or receive separate recovery "
    "before new business writes. Review decisions and retries remain available; originals were not changed.";

// CREATE TABLE IF NOT EXISTS for the capability, result, intent and buffer tables.
void ensure_review_tables(store::Store& store);

bool review_floor(store::Store& store);
bool supports_reviews(sqlite::Connection& connection, std::string_view company_id);
// supports_reviews() for the store's own company.
bool reviews_supported(store::Store& store);
// New review decisions may be submitted; no row is false, other failures throw.
bool reviews_enabled(store::Store& store);
// Replaces supported and enabled; the floor only rises.
void set_review_capability(store::Store& store, bool supported, bool enabled, bool floor);
// The outbox still holds items queued before the review protocol.
bool old_queue(sqlite::Connection& connection, std::string_view company_id);
// An outgoing payload may carry "__review_protocol_version" 1.
bool may_mark(sqlite::Connection& connection, std::string_view company_id);
// The floor is set and old_queue holds: new business writes must wait.
bool authoring_blocked(store::Store& store);
// Throws the legacy-queue refusal while authoring_blocked holds.
void refuse_authoring(store::Store& store);

// An active intent waits for the quote's review.
bool review_pending(store::Store& store, std::string_view source_id);
// The stored review result of the quote.
std::optional<nlohmann::json> review_for_source(store::Store& store, std::string_view source_id);
// Refuses a direct change to a quote with a pending or accepted review.
std::optional<std::string> guard_review(store::Store& store, std::string_view table, std::string_view record_id);

}  // namespace orvik_store::quotes
