#include "orvik_domain/settings/settings_fronts.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/catalogue.hpp"
#include "orvik_bridge/api/domain/cloud.hpp"
#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace orvik_domain::settings {

namespace core = orvik_bridge::api::domain;
using orvik_common::json::parse;
using orvik_common::json::write_json;

nlohmann::json mergeOrvikSettingsPatch(const nlohmann::json& settings, const nlohmann::json& patch) {
    return parse(core::domain_merge_orvik_settings_patch(write_json(settings), write_json(patch)));
}

nlohmann::json normalizeOrvikSettings(const nlohmann::json& settings) {
    // The document's own company name stands; there is no other to offer.
    return parse(core::domain_normalize_orvik_settings(write_json(settings), ""));
}

std::optional<ConnectionBanner> resolveConnectionBanner(const ConnectionBannerInput& input) {
    const auto banner =
        core::domain_resolve_connection_banner({input.lanConnected, input.cloudSyncConfigured, input.online,
                                                input.runtimeMode, input.syncError, input.syncMode});
    if (!banner) return std::nullopt;
    return ConnectionBanner{banner->message, banner->reason};
}

std::vector<PaletteCommand> filterCommands(const std::vector<PaletteCommand>& commands, const std::string& query) {
    std::vector<core::DomainPaletteCommand> converted;
    converted.reserve(commands.size());
    for (const auto& c : commands) converted.push_back({c.id, c.label, c.group, c.searchText, c.shortcut});
    std::vector<PaletteCommand> kept;
    for (const auto index : core::domain_filter_command_indices(converted, query))
        kept.push_back(commands.at(static_cast<std::size_t>(index)));
    return kept;
}

ShortcutDef shortcutById(const std::string& id) {
    const auto shortcut = core::domain_shortcut_by_id(id);
    if (!shortcut) throw StateError("No element");
    return {shortcut->keys};
}

std::string shortcutDisplay(const std::string& keys, bool mac) { return core::domain_shortcut_display(keys, mac); }

std::optional<CloudSyncCredentials> readCloudSyncCredentials(const nlohmann::json& section) {
    const auto read = core::domain_read_cloud_sync_credentials(write_json(section));
    if (!read) return std::nullopt;
    return CloudSyncCredentials{read->token,           read->upload_endpoint,  read->shape_base_url,
                                read->status_endpoint, read->summary_endpoint, read->pull_endpoint};
}

}  // namespace orvik_domain::settings
