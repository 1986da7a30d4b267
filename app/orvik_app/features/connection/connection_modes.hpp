#pragma once
// The two texts that describe the device's connection: how it runs ("client", "server",
// "unconfigured") and how its sync stands ("online", "syncing", "offline", "error").

#include <QString>

#include <optional>
#include <string>

namespace orvik_native::cloud_sync {
struct SyncStatus;
}  // namespace orvik_native::cloud_sync

namespace orvik_app::connection {

// The state of a till's connection to its LAN hub.
enum class HubState { notJoined, checking, connected, unreachable, unpaired };

// What the sync mode reads of the workspace's cloud sync status.
struct SyncStatusView {
    std::optional<std::string> lastError;  // the problem sentence; none when sync is fine
    bool caughtUp = false;                 // nothing is left to send
};

// The sync status as the connection texts read it. No status yet reads as no error and not
// caught up.
SyncStatusView syncStatusView(const std::optional<orvik_native::cloud_sync::SyncStatus>& status);

// hubHosting: whether the LAN hub this device hosts is up; none when it hosts none.
QString connectionRuntimeMode(bool isLanClient, std::optional<bool> hubHosting);

struct SyncModeInputs {
    bool isLanClient = false;
    HubState hubState = HubState::notJoined;  // read on a LAN client only
    bool cloudSyncSetUp = false;              // the device has cloud sync credentials
    bool cloudSessionRevoked = false;
    SyncStatusView status;
};

QString connectionSyncMode(const SyncModeInputs& inputs);

}  // namespace orvik_app::connection
