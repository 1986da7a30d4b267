#include "orvik_store/authority/terminal_group_creation.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/time/time_text.hpp"
#include "orvik_common/ids/uuid.hpp"

namespace orvik_store::authority {

nlohmann::json create_terminal_group(std::string_view sales_order_id, const nlohmann::json& terminal_context) {
    return nlohmann::json{{"createdAt", orvik_common::time::now_iso8601_utc()},
                          {"id", orvik_common::ids::new_uuid_v4()},
                          {"salesOrderId", std::string(sales_order_id)},
                          {"terminalOrigin", terminal_context},
                          {"version", 1}};
}

}  // namespace orvik_store::authority
