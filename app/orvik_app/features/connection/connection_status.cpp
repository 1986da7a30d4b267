#include "features/connection/connection_status.hpp"

#include "features/connection/network_status.hpp"
#include "features/lan_hub/lan_connection_providers.hpp"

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

const providers::Provider<std::shared_ptr<NetworkStatusSource>> networkStatusSourceProvider(
    [](providers::Ref&) -> std::shared_ptr<NetworkStatusSource> { return std::make_shared<QtNetworkStatusSource>(); },
    {.name = "networkStatusSource"});

const providers::StreamProvider<bool> networkOnlineProvider(
    [](providers::Ref& ref, providers::StreamSink<bool> sink) {
        const std::shared_ptr<NetworkStatusSource> source = ref.watch(networkStatusSourceProvider);
        auto online = std::make_shared<NetworkOnline>(*source);
        if (const auto first = online->value()) sink.data(*first);
        QObject::connect(online.get(), &NetworkOnline::changed, online.get(), [sink](bool value) { sink.data(value); });
        ref.onDispose([online, source]() mutable { online.reset(); });
    },
    {.name = "networkOnline"});

// The cloud sync client and the hub status are not wired yet: until they are, their parts
// read as not set up.
const providers::Provider<ConnectionInputs> connectionInputsProvider(
    [](providers::Ref& ref) {
        ConnectionInputs inputs;
        inputs.lanConnected = ref.watch(lan_hub::isLanClientProvider);
        return inputs;
    },
    {.name = "connectionInputs"});

const providers::Provider<QString> connectionRuntimeModeProvider(
    [](providers::Ref& ref) {
        const ConnectionInputs inputs = ref.watch(connectionInputsProvider);
        return connectionRuntimeMode(inputs.lanConnected, inputs.hubHosting);
    },
    {.name = "connectionRuntimeMode"});

const providers::Provider<QString> connectionSyncModeProvider(
    [](providers::Ref& ref) {
        const ConnectionInputs inputs = ref.watch(connectionInputsProvider);
        return connectionSyncMode({inputs.lanConnected, inputs.hubState, inputs.cloudSyncSetUp,
                                   inputs.cloudSessionRevoked, inputs.syncStatus});
    },
    {.name = "connectionSyncMode"});

const providers::Provider<std::optional<settings::ConnectionBanner>> connectionBannerProvider(
    [](providers::Ref& ref) {
        const providers::AsyncValue<bool> online = ref.watch(networkOnlineProvider);
        const bool isOnline = online.hasValue() ? online.value() : true;
        return connectionBannerFor(ref.watch(connectionInputsProvider), isOnline);
    },
    {.name = "connectionBanner"});

const providers::Provider<orvik_ui::shell_layout::ConnectionBarState> connectionBarStateProvider(
    [](providers::Ref& ref) {
        const ConnectionInputs inputs = ref.watch(connectionInputsProvider);
        const auto banner = ref.watch(connectionBannerProvider);
        orvik_ui::shell_layout::ConnectionBarState state;
        state.stale = inputs.stale;
        if (banner) state.message = QString::fromStdString(banner->message);
        state.lanClient = inputs.lanConnected;
        return state;
    },
    {.name = "connectionBarState"});

void bindConnectionBar(orvik_ui::shell_layout::ConnectionOfflineBar& bar, providers::ProviderContainer& container) {
    bar.setState(
        container.watch(connectionBarStateProvider, &bar,
                        [&bar](const orvik_ui::shell_layout::ConnectionBarState& state) { bar.setState(state); }));
}

}  // namespace orvik_app::connection
