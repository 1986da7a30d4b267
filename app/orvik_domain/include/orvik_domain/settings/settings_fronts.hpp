#pragma once
// Four small fronts that let features share a rule with the core: merging a
// change into the settings document, the connection banner, the command
// palette filter with its shortcuts, and the cloud sync credentials.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik_domain::settings {

// Asked for something that is not there (an unknown shortcut id).
class StateError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// What the shell knows about connectivity when it decides on a banner.
struct ConnectionBannerInput {
    bool lanConnected = false;         // paired with a LAN hub
    bool cloudSyncConfigured = false;  // cloud sync credentials exist for the workspace
    bool online = true;                // the network is reachable (true when unknown)
    std::string runtimeMode;           // "client" for a till working through a LAN hub
    std::string syncError;             // the last sync problem sentence; empty when none
    std::string syncMode;              // "online", "offline", "syncing" or "error"

    bool operator==(const ConnectionBannerInput&) const = default;
};

struct ConnectionBanner {
    std::string message;
    std::string reason;  // "network" or "sync"

    bool operator==(const ConnectionBanner&) const = default;
};

struct PaletteCommand {
    std::string id;
    std::string label;
    std::string group;
    std::string searchText;  // lower-cased by the shell from the group, labels and page names
    std::optional<std::string> shortcut;

    bool operator==(const PaletteCommand&) const = default;
};

struct ShortcutDef {
    std::string keys;  // "Mod+K"

    bool operator==(const ShortcutDef&) const = default;
};

// The sync endpoints and token of the settings' "sync" section.
struct CloudSyncCredentials {
    std::string token;  // as stored, untrimmed
    std::string uploadEndpoint;
    std::string shapeBaseUrl;
    std::string statusEndpoint;
    std::optional<std::string> summaryEndpoint;
    std::optional<std::string> pullEndpoint;

    bool operator==(const CloudSyncCredentials&) const = default;
};

// Both documents must be objects; the answer is merged and normalised.
nlohmann::json mergeOrvikSettingsPatch(const nlohmann::json& settings, const nlohmann::json& patch);
nlohmann::json normalizeOrvikSettings(const nlohmann::json& settings);

std::optional<ConnectionBanner> resolveConnectionBanner(const ConnectionBannerInput& input);
// The commands whose search text holds every word of the query, in the core's order.
std::vector<PaletteCommand> filterCommands(const std::vector<PaletteCommand>& commands, const std::string& query);
// Throws StateError("No element") for an id the core does not know.
ShortcutDef shortcutById(const std::string& id);
std::string shortcutDisplay(const std::string& keys, bool mac);
// section: the settings' "sync" value (null when there is none).
std::optional<CloudSyncCredentials> readCloudSyncCredentials(const nlohmann::json& section);

}  // namespace orvik_domain::settings
