#pragma once
// Terminal groups: one till sale tied to the terminal that authored it. The
// group's original (the outbox item inserting its sales order) is kept once
// in "local_terminal_groups".

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::authority {

void ensure_terminal_groups(sqlite::Connection& connection);
// Throws WriteRefused "TERMINAL_GROUP_INVALID".
void validate_terminal_group(const nlohmann::json& group);
// The written record is an effect of the group's sale; row may be null.
bool terminal_group_owns(const nlohmann::json& group, std::string_view table, std::string_view record_id,
                         const nlohmann::json* row);
// Keeps the group's original once; an equal original again is harmless.
void remember_terminal_group(sqlite::Connection& connection, std::string_view company_id, const nlohmann::json& group,
                             const nlohmann::json& original);

// Every stored original of the company, by group id; none while the side
// table does not exist (nothing is created).
std::vector<nlohmann::json> terminal_group_originals(sqlite::Connection& connection, std::string_view company_id);

}  // namespace orvik_store::authority
