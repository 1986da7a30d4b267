#pragma once
// A till's saved connection to its LAN hub and the hub binding that names
// the pair of this till and that hub.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orvik_bridge::api::lan {

struct LanConnection {
    std::string base_url;
    std::string company_id;
    std::string token;
    std::string client_id;
    std::string expires_at;
    std::string server_name;

    // "baseUrl", "companyId", "token", "clientId", "expiresAt", "serverName";
    // a missing or non-text member reads as empty. Never fails.
    static LanConnection from_json(const nlohmann::json& value);
};

// Lower-case hexadecimal SHA-256 of companyId, NUL, baseUrl, NUL, clientId,
// NUL, token, as given. Pure.
std::string terminal_connection_binding(const LanConnection& connection);

}  // namespace orvik_bridge::api::lan
