#include "orvik_core/access/workspace_action_permissions.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace orvik_core::access {

namespace {

struct BuiltInGrant {
    std::string_view id;
    std::initializer_list<std::string_view> roles;
};

// Manifest order; only the ids and built-in roles are read here.
const std::array<BuiltInGrant, 19> kWorkspaceActionGrants{{
    {"inventory.stockReports.submit", {"owner", "admin", "manager", "sales", "inventory"}},
    {"purchasing.requisitions.create", {"owner", "admin", "manager", "inventory"}},
    {"purchasing.requisitions.manage", {"owner", "admin", "manager", "inventory"}},
    {"purchasing.receive", {"owner", "admin", "manager", "inventory"}},
    {"expenses.read", {"owner", "admin", "manager"}},
    {"expenses.create", {"owner", "admin", "manager"}},
    {"expenses.pos.record", {"owner", "admin"}},
    {"expenses.pay", {"owner", "admin", "manager"}},
    {"expenses.reverse", {"owner", "admin"}},
    {"expenses.categories.manage", {"owner", "admin"}},
    {"reports.expenses", {"owner", "admin", "manager"}},
    {"pos.credit.sell", {"owner", "admin", "manager"}},
    {"pos.credit.overLimit", {"owner", "admin", "manager"}},
    {"customers.creditLimit.set", {"owner", "admin", "manager"}},
    {"restaurant.onlineOrders.handle", {"owner", "admin", "manager", "sales"}},
    {"priceLists.manage", {"owner", "admin", "manager"}},
    {"sales.prices.belowCost", {"owner", "admin", "manager"}},
    {"costs.view", {"owner", "admin", "manager"}},
    {"purchasing.prices.accept", {"owner", "admin", "manager"}},
}};

const BuiltInGrant* workspace_action(std::string_view permission) {
    for (const auto& grant : kWorkspaceActionGrants)
        if (grant.id == permission) return &grant;
    return nullptr;
}

}  // namespace

bool is_workspace_action(std::string_view permission) { return workspace_action(permission) != nullptr; }

bool built_in_has_permission(std::string_view role, std::string_view permission) {
    const BuiltInGrant* grant = workspace_action(permission);
    return grant && std::find(grant->roles.begin(), grant->roles.end(), role) != grant->roles.end();
}

}  // namespace orvik_core::access
