#include "orvik_core/access/workspace_action_permissions.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace orvik_core::access {

namespace {

struct WorkspaceAction {
    std::string_view id;
    std::initializer_list<std::string_view> roles;            // built-in roles that hold it
    std::initializer_list<std::string_view> features;         // features it belongs to
    std::initializer_list<std::string_view> legacy_features;  // grant it to custom roles saved without a list
};

// Manifest order.
const std::array<WorkspaceAction, 19> kWorkspaceActions{{
    {"inventory.stockReports.submit",
     {"owner", "admin", "manager", "sales", "inventory"},
     {"pos", "inventory"},
     {"pos", "inventory"}},
    {"purchasing.requisitions.create",
     {"owner", "admin", "manager", "inventory"},
     {"pos", "purchasing"},
     {"purchasing"}},
    {"purchasing.requisitions.manage", {"owner", "admin", "manager", "inventory"}, {"purchasing"}, {"purchasing"}},
    {"purchasing.receive",
     {"owner", "admin", "manager", "inventory"},
     {"purchasing", "inventory"},
     {"purchasing", "inventory"}},
    {"expenses.read", {"owner", "admin", "manager"}, {"expenses"}, {}},
    {"expenses.create", {"owner", "admin", "manager"}, {"expenses"}, {}},
    {"expenses.pos.record", {"owner", "admin"}, {"pos"}, {}},
    {"expenses.pay", {"owner", "admin", "manager"}, {"expenses"}, {}},
    {"expenses.reverse", {"owner", "admin"}, {"expenses"}, {}},
    {"expenses.categories.manage", {"owner", "admin"}, {"expenses"}, {}},
    {"reports.expenses", {"owner", "admin", "manager"}, {"reports", "expenses"}, {}},
    {"pos.credit.sell", {"owner", "admin", "manager"}, {"pos"}, {}},
    {"pos.credit.overLimit", {"owner", "admin", "manager"}, {"pos"}, {}},
    {"customers.creditLimit.set", {"owner", "admin", "manager"}, {"customers", "pos"}, {"customers"}},
    {"restaurant.onlineOrders.handle",
     {"owner", "admin", "manager", "sales"},
     {"sales", "table-service", "kitchen-display"},
     {}},
    {"priceLists.manage", {"owner", "admin", "manager"}, {"sales"}, {}},
    {"sales.prices.belowCost", {"owner", "admin", "manager"}, {"sales", "pos"}, {}},
    {"costs.view", {"owner", "admin", "manager"}, {"inventory", "sales", "pos"}, {}},
    {"purchasing.prices.accept", {"owner", "admin", "manager"}, {"purchasing", "inventory"}, {}},
}};

const WorkspaceAction* workspace_action(std::string_view permission) {
    for (const auto& grant : kWorkspaceActions)
        if (grant.id == permission) return &grant;
    return nullptr;
}

bool valid_custom_role_id(const std::string& id) {
    // ^role-[a-z0-9][a-z0-9-]{0,46}$
    if (id.size() < 6 || id.size() > 52 || !id.starts_with("role-")) return false;
    const auto lower_digit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!lower_digit(id[5])) return false;
    return std::all_of(id.begin() + 6, id.end(), [&](char c) { return lower_digit(c) || c == '-'; });
}

bool shares_feature(const nlohmann::json& role, std::initializer_list<std::string_view> features) {
    const auto held = role.find("features");
    if (held == role.end() || !held->is_array()) return false;
    for (const auto& feature : *held)
        if (feature.is_string() &&
            std::find(features.begin(), features.end(), feature.get_ref<const std::string&>()) != features.end())
            return true;
    return false;
}

}  // namespace

bool custom_role_has_permission(const nlohmann::json& role, std::string_view permission) {
    if (!role.is_object()) return false;
    const auto id = role.find("id");
    if (id == role.end() || !id->is_string() || !valid_custom_role_id(id->get<std::string>())) return false;
    if (const auto active = role.find("active"); active != role.end() && *active == false) return false;
    const WorkspaceAction* action = workspace_action(permission);
    if (!action) return false;
    const auto listed = role.find("permissions");
    if (listed == role.end()) return shares_feature(role, action->legacy_features);
    if (!listed->is_array()) return false;
    const bool holds = std::any_of(listed->begin(), listed->end(),
                                   [&](const nlohmann::json& key) { return key.is_string() && key == permission; });
    return holds && shares_feature(role, action->features);
}

bool is_workspace_action(std::string_view permission) { return workspace_action(permission) != nullptr; }

bool built_in_has_permission(std::string_view role, std::string_view permission) {
    const WorkspaceAction* grant = workspace_action(permission);
    return grant && std::find(grant->roles.begin(), grant->roles.end(), role) != grant->roles.end();
}

}  // namespace orvik_core::access
