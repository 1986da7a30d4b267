#pragma once
// Policy proposals carried by a workspace backup under
// "nativePolicyProposals". This store keeps no proposals of its own yet, so a
// backup carries the archived list it started from, checked and rebuilt.

#include <nlohmann/json_fwd.hpp>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::policy_proposals {

// The JSON array of archived proposals for a backup: the checked elements of
// `previous` (null for none) as {"bodyJson", "companyId", "createdAt",
// "origin"}. Refusals throw WriteRefused.
nlohmann::json snapshot(store::Store& store, const nlohmann::json& previous);

}  // namespace orvik_store::policy_proposals
