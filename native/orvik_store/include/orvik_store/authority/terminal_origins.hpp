#pragma once
// Sale origins ("sync_sale_origins"): which terminal authored a sales order,
// as its terminal context {"version": 1, "terminalId", "registrationId",
// "authorityHubId"}.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::authority {

// The terminal context a sale origin names; a missing member becomes null.
nlohmann::json origin_from_fact(const nlohmann::json& sale_origin);

// The parsed body of one record of "workspace_terminals" or "sync_sale_origins".
std::optional<nlohmann::json> read_terminal_fact(sqlite::Connection& connection, std::string_view company_id,
                                                 std::string_view table, std::string_view id);

// The terminal context of the sale's origin; none when the table or the origin
// does not exist. Creates nothing.
std::optional<nlohmann::json> queued_origin(sqlite::Connection& connection, std::string_view company_id,
                                            std::string_view sales_order_id);

}  // namespace orvik_store::authority
