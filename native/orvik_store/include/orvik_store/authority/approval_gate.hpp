#pragma once
// The store's side of approval policies: the installed policy, the facts of
// a pending operation and whether it needs approval. Reads only.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::authority {

inline constexpr const char* kUnreadablePolicy = "The installed approval policy is unreadable. Sync, then try again.";
inline constexpr const char* kRecordMissing = "A record this operation needs is not on this device yet.";
inline constexpr const char* kConversionFactsUnavailable =
    "Requisition conversion amounts cannot be worked out on this device yet.";

// The newest live policy's rules (an empty array when none is installed).
nlohmann::json installed_rules(store::Store& store);

// True when the installed policy holds the operation to approval for this actor.
bool requires_approval(store::Store& store, const std::string& operation, const std::string& actor_id,
                       const nlohmann::json& payload);

nlohmann::json expense_facts(const nlohmann::json& payload);
nlohmann::json adjustment_facts(store::Store& store, const nlohmann::json& payload);
nlohmann::json sale_return_facts(store::Store& store, const nlohmann::json& payload);

}  // namespace orvik_store::authority
