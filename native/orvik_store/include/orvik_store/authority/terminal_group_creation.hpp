#pragma once
// A new terminal group for one till sale; writes nothing.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::authority {

// {"createdAt": now (ISO-8601 UTC), "id": a new UUID, "salesOrderId",
// "terminalOrigin": the context, "version": 1}.
nlohmann::json create_terminal_group(std::string_view sales_order_id, const nlohmann::json& terminal_context);

}  // namespace orvik_store::authority
