#pragma once
// Workspace actions: permissions granted per action by the built-in action
// manifest rather than by the role lists.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_core::access {

bool is_workspace_action(std::string_view permission);
// The manifest's entry for the key lists the role among its built-in roles.
bool built_in_has_permission(std::string_view role, std::string_view permission);
// A custom role object of the settings' "accessRoles" ({"id": "role-...",
// "active", "features", "permissions"}) grants the workspace action.
bool custom_role_has_permission(const nlohmann::json& role, std::string_view permission);

}  // namespace orvik_core::access
