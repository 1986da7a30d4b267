#include "orvik_bridge/api/approvals/approvals.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/authority/approval_gate.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::approvals {

bool approval_required(Handle handle, const std::string& operation, const std::string& actor,
                       const std::string& payload) {
    return registry::with_store(handle, [&](orvik_store::store::Store& store) {
        nlohmann::json facts = workspace::parse_json(payload);
        return orvik_store::authority::requires_approval(store, operation, actor, facts);
    });
}

}  // namespace orvik_bridge::api::approvals
