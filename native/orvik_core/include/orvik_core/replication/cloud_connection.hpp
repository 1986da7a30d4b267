#pragma once
// Reading the cloud sync set-up from the settings' "sync" section, and the
// connection banner the App shows above its screens.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik_core::replication {

struct CloudSyncCredentials {
    std::string token;  // as stored, untrimmed
    std::string upload_endpoint;
    std::string shape_base_url;
    std::string status_endpoint;                  // "/api/sync/status" when not stored as text
    std::optional<std::string> summary_endpoint;  // present whenever stored as text
    std::optional<std::string> pull_endpoint;     // trimmed; absent when blank
    std::string expires_at;                       // empty when not stored as text
};

// None unless the section is an object with "tokenType" exactly "Bearer", text
// "token", "uploadEndpoint" and "shapeBaseUrl", and a token that is not blank.
std::optional<CloudSyncCredentials> read_cloud_sync_credentials(const nlohmann::json& sync);

struct ConnectionBannerInput {
    bool has_lan_connection = false;  // holds a connection to a shop server
    bool has_cloud_sync = false;
    bool network_online = false;
    std::string device_mode;  // "client", "server" or "unconfigured"
    std::string last_error;
    std::string sync_mode;  // "online", "offline", "syncing" or "error"
};

struct ConnectionBanner {
    std::string message;
    std::string reason;  // "network" or "sync"
};

std::optional<ConnectionBanner> resolve_connection_banner(const ConnectionBannerInput& input);

}  // namespace orvik_core::replication
