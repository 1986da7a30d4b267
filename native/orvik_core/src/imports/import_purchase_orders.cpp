#include "orvik_core/imports/import_purchase_orders.hpp"

#include "orvik_core/imports/import_fields.hpp"

namespace orvik_core::imports {

std::string normalize_purchase_order_status(std::string_view status) {
    std::string token = normalize_status_token(status);
    if (token.empty() || token == "open" || token == "started" || token == "unfulfilled") return "sent";
    if (token == "complete" || token == "completed" || token == "fulfilled") return "received";
    if (token == "canceled") return "cancelled";
    return token;
}

}  // namespace orvik_core::imports
