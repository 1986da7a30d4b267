#include "orvik_core/replication/cloud_connection.hpp"

#include <nlohmann/json.hpp>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::replication {

using nlohmann::json;

namespace {

const std::string* member_text(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

std::optional<ConnectionBanner> sync_error_banner(const ConnectionBannerInput& input, const std::string& server) {
    if (input.sync_mode != "error") return std::nullopt;
    std::string message = text::trim_white_space(input.last_error);
    if (message.empty()) message = "Cannot reach the " + server + ". Work is saved here and will sync when it returns.";
    return ConnectionBanner{std::move(message), "sync"};
}

}  // namespace

std::optional<CloudSyncCredentials> read_cloud_sync_credentials(const json& sync) {
    if (!sync.is_object()) return std::nullopt;
    const std::string* type = member_text(sync, "tokenType");
    if (!type || *type != "Bearer") return std::nullopt;
    const std::string* token = member_text(sync, "token");
    const std::string* upload = member_text(sync, "uploadEndpoint");
    const std::string* shape = member_text(sync, "shapeBaseUrl");
    if (!token || !upload || !shape || text::is_blank(*token)) return std::nullopt;
    CloudSyncCredentials out{*token, *upload, *shape, "/api/sync/status", std::nullopt, std::nullopt, ""};
    if (const auto* status = member_text(sync, "statusEndpoint")) out.status_endpoint = *status;
    if (const auto* summary = member_text(sync, "summaryEndpoint")) out.summary_endpoint = *summary;
    if (const auto* expires = member_text(sync, "expiresAt")) out.expires_at = *expires;
    if (const auto* pull = member_text(sync, "pullEndpoint")) {
        std::string trimmed = text::trim_white_space(*pull);
        if (!trimmed.empty()) out.pull_endpoint = std::move(trimmed);
    }
    return out;
}

std::optional<ConnectionBanner> resolve_connection_banner(const ConnectionBannerInput& input) {
    if (input.device_mode == "client" && input.has_lan_connection) {
        if (!input.network_online)
            return ConnectionBanner{
                "No network connection. This till cannot reach the shop server \u2014 sales are saved here and will "
                "sync when it returns.",
                "network"};
        return sync_error_banner(input, "shop server");
    }
    if (input.has_cloud_sync) {
        if (!input.network_online)
            return ConnectionBanner{
                "No internet connection. Work is saved here and will sync when the connection returns.", "network"};
        return sync_error_banner(input, "sync server");
    }
    return std::nullopt;
}

}  // namespace orvik_core::replication
