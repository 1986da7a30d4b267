#include "features/connection/connection_status.hpp"

#include "features/connection/network_status.hpp"

#include "orvik_common/json/json_writer.hpp"

#include <nlohmann/json.hpp>

namespace orvik_app::connection {

namespace settings = orvik_domain::settings;

settings::ConnectionBannerInput connectionBannerInput(const ConnectionInputs& inputs, bool online) {
    settings::ConnectionBannerInput input;
    input.lanConnected = inputs.lanConnected;
    input.cloudSyncConfigured = inputs.cloudSyncSetUp;
    input.online = online;
    input.runtimeMode = connectionRuntimeMode(inputs.lanConnected, inputs.hubHosting).toStdString();
    if (inputs.cloudSessionRevoked)
        input.syncError = kCloudAccessRevoked;
    else
        input.syncError = inputs.syncStatus.lastError.value_or(std::string());
    input.syncMode = connectionSyncMode({inputs.lanConnected, inputs.hubState, inputs.cloudSyncSetUp,
                                         inputs.cloudSessionRevoked, inputs.syncStatus})
                         .toStdString();
    return input;
}

std::optional<settings::ConnectionBanner> connectionBannerFor(const ConnectionInputs& inputs, bool online) {
    return settings::resolveConnectionBanner(connectionBannerInput(inputs, online));
}

std::string connectionBannerJson(const settings::ConnectionBanner& banner) {
    return orvik_common::json::write_json(nlohmann::json{{"message", banner.message}, {"reason", banner.reason}});
}

ConnectionStatus::ConnectionStatus(NetworkOnline& network, QObject* parent) : QObject(parent), network_(network) {
    connect(&network_, &NetworkOnline::changed, this, &ConnectionStatus::recompute);
    recompute();
}

void ConnectionStatus::setInputs(const ConnectionInputs& inputs) {
    inputs_ = inputs;
    recompute();
}

void ConnectionStatus::recompute() {
    banner_ = connectionBannerFor(inputs_, network_.onlineOrAssumed());
    emit changed();
}

orvik_ui::shell_layout::ConnectionBarState ConnectionStatus::barState() const {
    orvik_ui::shell_layout::ConnectionBarState state;
    state.stale = inputs_.stale;
    if (banner_) state.message = QString::fromStdString(banner_->message);
    state.lanClient = inputs_.lanConnected;
    return state;
}

void bindConnectionBar(orvik_ui::shell_layout::ConnectionOfflineBar& bar, ConnectionStatus& status) {
    bar.setState(status.barState());
    QObject::connect(&status, &ConnectionStatus::changed, &bar, [&bar, &status] { bar.setState(status.barState()); });
}

}  // namespace orvik_app::connection
