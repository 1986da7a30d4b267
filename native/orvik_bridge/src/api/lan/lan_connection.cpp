#include "orvik_bridge/api/lan/lan_connection.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/digest/digest.hpp"
#include "orvik_store/store/row.hpp"

namespace orvik_bridge::api::lan {

namespace {

std::string text_at(const nlohmann::json& value, const char* key) {
    return orvik_store::store::text(value, key).value_or("");
}

}  // namespace

LanConnection LanConnection::from_json(const nlohmann::json& value) {
    return LanConnection{text_at(value, "baseUrl"),  text_at(value, "companyId"), text_at(value, "token"),
                         text_at(value, "clientId"), text_at(value, "expiresAt"), text_at(value, "serverName")};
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
