#pragma once
// The connection banner: what the LAN and cloud sync say about this device, put together
// with the network flag and handed to the business rule that decides which banner shows.

#include "features/connection/connection_modes.hpp"

#include "orvik_domain/settings/settings_fronts.hpp"
#include "orvik_ui/shell_layout/connection_offline_bar.hpp"

#include <QObject>

#include <optional>
#include <string>

namespace orvik_app::connection {

class NetworkOnline;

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

// The banner of the moment, recomputed whenever the inputs or the network flag change.
class ConnectionStatus : public QObject {
    Q_OBJECT
  public:
    explicit ConnectionStatus(NetworkOnline& network, QObject* parent = nullptr);

    void setInputs(const ConnectionInputs& inputs);
    const ConnectionInputs& inputs() const { return inputs_; }
    const std::optional<orvik_domain::settings::ConnectionBanner>& banner() const { return banner_; }
    // What the connection bar shows: the stale sync, else the banner's message.
    orvik_ui::shell_layout::ConnectionBarState barState() const;

  signals:
    void changed();

  private:
    void recompute();
    NetworkOnline& network_;
    ConnectionInputs inputs_;
    std::optional<orvik_domain::settings::ConnectionBanner> banner_;
};

// Keeps the bar showing the status, now and on every change.
void bindConnectionBar(orvik_ui::shell_layout::ConnectionOfflineBar& bar, ConnectionStatus& status);

}  // namespace orvik_app::connection
