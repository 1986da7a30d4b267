#pragma once
// The access vocabulary: which permission keys each built-in role holds and
// which permission a page needs. Pure and constant.

#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::access {

// The keys of a built-in role ("owner", "admin", "manager", "sales",
// "inventory", "viewer"); any other role holds none.
const std::vector<std::string>& role_permission_list(std::string_view role);

// In the role's list, or granted to the role by the workspace action manifest.
bool role_has_permission(std::string_view role, std::string_view permission);

// The permission a page id needs; "app.view" when nothing more specific does.
std::string permission_for_page(std::string_view page_id);

}  // namespace orvik_core::access
