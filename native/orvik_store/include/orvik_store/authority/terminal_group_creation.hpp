#pragma once
// A new terminal group for one till sale; writes nothing.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::terminal_groups {

// {"createdAt": now (ISO-8601 UTC), "id": a new UUID, "salesOrderId",
// "terminalOrigin": the context, "version": 1}.
nlohmann::json create(std::string_view sales_order_id, const nlohmann::json& terminal_context);

}  // namespace orvik_store::terminal_groups
