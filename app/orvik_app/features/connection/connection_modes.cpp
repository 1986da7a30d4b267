#include "features/connection/connection_modes.hpp"

#include "orvik_native/cloud_sync/sync_records.hpp"

namespace orvik_app::connection {

SyncStatusView syncStatusView(const std::optional<orvik_native::cloud_sync::SyncStatus>& status) {
    if (!status) return {};
    return SyncStatusView{status->problem, status->pending == 0 && !status->uploading};
}

QString connectionRuntimeMode(bool isLanClient, std::optional<bool> hubHosting) {
    if (isLanClient) return QStringLiteral("client");
    if (hubHosting.value_or(false)) return QStringLiteral("server");
    return QStringLiteral("unconfigured");
}

QString connectionSyncMode(const SyncModeInputs& inputs) {
    if (inputs.isLanClient) {
        switch (inputs.hubState) {
            case HubState::unreachable:
            case HubState::unpaired:
                return QStringLiteral("error");
            case HubState::checking:
            case HubState::connected:
                return QStringLiteral("online");
            case HubState::notJoined:
                break;
        }
        return QStringLiteral("offline");
    }
    if (!inputs.cloudSyncSetUp) return QStringLiteral("offline");
    if (inputs.cloudSessionRevoked) return QStringLiteral("error");
    if (inputs.status.lastError) return QStringLiteral("error");
    return inputs.status.caughtUp ? QStringLiteral("online") : QStringLiteral("syncing");
}

}  // namespace orvik_app::connection
