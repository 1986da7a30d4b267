#include "features/cloud_sync/sync_credentials_provider.hpp"

#include <nlohmann/json.hpp>

#include "providers/store_providers.hpp"

namespace orvik_app::cloud_sync {

using orvik_domain::settings::CloudSyncCredentials;

const providers::Provider<std::optional<CloudSyncCredentials>> syncCredentialsProvider(
    [](providers::Ref& ref) -> std::optional<CloudSyncCredentials> {
        const auto settings = ref.watch(providers::settingsProvider);
        if (!settings.hasValue() || !settings.value() || !settings.value()->payload()) return std::nullopt;
        const auto document = nlohmann::json::parse(*settings.value()->payload(), nullptr, false);
        if (!document.is_object()) return std::nullopt;
        const auto section = document.find("sync");
        if (section == document.end()) return std::nullopt;
        try {
            return orvik_domain::settings::readCloudSyncCredentials(*section);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    },
    {.name = "syncCredentials"});

}  // namespace orvik_app::cloud_sync
