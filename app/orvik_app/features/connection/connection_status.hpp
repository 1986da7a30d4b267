#pragma once
// The connection banner: what the LAN and cloud sync say about this device, put together
// with the network flag and handed to the business rule that decides which banner shows.

#include "features/connection/connection_modes.hpp"
#include "features/connection/network_status.hpp"

#include "orvik_domain/settings/settings_fronts.hpp"
#include "orvik_ui/shell_layout/connection_offline_bar.hpp"

#include "providers/provider.hpp"

#include <QString>

#include <memory>

#include <optional>
#include <string>

namespace orvik_app::connection {

inline constexpr const char* kCloudAccessRevoked =
    "This device's cloud access was revoked. Re-activate it to sync again.";

// What the LAN and cloud sync subsystems report; each of them sets its part.
struct ConnectionInputs {
    bool lanConnected = false;       // a stored hub connection exists: this device is a LAN client
    std::optional<bool> hubHosting;  // the hub this device hosts is up; none when it hosts none
    HubState hubState = HubState::notJoined;
    bool cloudSyncSetUp = false;  // the device has cloud sync credentials
    bool cloudSessionRevoked = false;
    SyncStatusView syncStatus;
    // Cloud sync has fallen behind; it wins over the banner.
    std::optional<orvik_ui::shell_layout::ConnectionSyncStale> stale;
};

orvik_domain::settings::ConnectionBannerInput connectionBannerInput(const ConnectionInputs& inputs, bool online);
// None when nothing is wrong.
std::optional<orvik_domain::settings::ConnectionBanner> connectionBannerFor(const ConnectionInputs& inputs,
                                                                            bool online);
// {"message": ..., "reason": ...}
std::string connectionBannerJson(const orvik_domain::settings::ConnectionBanner& banner);

// The platform's network links; tests override it with their own source.
extern const providers::Provider<std::shared_ptr<NetworkStatusSource>> networkStatusSourceProvider;
// The network online flag: the platform's first answer, then each change.
extern const providers::StreamProvider<bool> networkOnlineProvider;
// What the LAN and cloud sync subsystems report; nothing set up until they override it.
extern const providers::Provider<ConnectionInputs> connectionInputsProvider;
extern const providers::Provider<QString> connectionRuntimeModeProvider;
extern const providers::Provider<QString> connectionSyncModeProvider;
// The banner, or none when nothing is wrong; online until the platform answered.
extern const providers::Provider<std::optional<orvik_domain::settings::ConnectionBanner>> connectionBannerProvider;
// What the connection bar shows: the stale sync, else the banner's message.
extern const providers::Provider<orvik_ui::shell_layout::ConnectionBarState> connectionBarStateProvider;

// Keeps the bar showing the container's connection state, now and on every change.
void bindConnectionBar(orvik_ui::shell_layout::ConnectionOfflineBar& bar, providers::ProviderContainer& container);

}  // namespace orvik_app::connection
