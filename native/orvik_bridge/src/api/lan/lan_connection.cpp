#include "orvik_bridge/api/lan/lan_connection.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/digest/digest.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/store/row.hpp"

namespace orvik_bridge::api::lan {

using orvik_common::json::Fields;

namespace {}  // namespace

LanConnection LanConnection::from_json(const nlohmann::json& value) {
    return LanConnection{Fields(value).text("baseUrl"),   Fields(value).text("companyId"),
                         Fields(value).text("token"),     Fields(value).text("clientId"),
                         Fields(value).text("expiresAt"), Fields(value).text("serverName")};
}

std::string terminal_connection_binding(const LanConnection& connection) {
    std::string text = connection.company_id;
    text += '\0';
    text += connection.base_url;
    text += '\0';
    text += connection.client_id;
    text += '\0';
    text += connection.token;
    return orvik_common::digest::sha256_hex(text);
}

}  // namespace orvik_bridge::api::lan
