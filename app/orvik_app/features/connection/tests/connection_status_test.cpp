#include "features/connection/connection_modes.hpp"
#include "features/connection/connection_status.hpp"
#include "features/connection/network_status.hpp"

#include "orvik_native/cloud_sync/sync_records.hpp"

#include <gtest/gtest.h>

#include "features/lan_hub/lan_connection_providers.hpp"
#include "providers/provider.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvik_app::connection;
using orvik_ui::shell_layout::ConnectionOfflineBar;

namespace {

// A platform whose answer the test decides.
class FakeNetworkSource : public NetworkStatusSource {
  public:
    std::optional<QStringList> links;
    std::optional<QStringList> currentLinks() override { return links; }
    void report(const QStringList& now) {
        links = now;
        emit linksChanged(now);
    }
};

TEST(NetworkOnline, AnyLinkButNoneIsOnline) {
    EXPECT_FALSE(isOnline({}));
    EXPECT_FALSE(isOnline({"none"}));
    EXPECT_TRUE(isOnline({"none", "wifi"}));
    EXPECT_TRUE(isOnline({"ethernet"}));
    EXPECT_TRUE(isOnline({"other"}));
}

TEST(NetworkOnline, CountsAsOnlineUntilAnsweredAndDropsRepeatedValues) {
    FakeNetworkSource source;
    NetworkOnline network(source);
    QSignalSpy changes(&network, &NetworkOnline::changed);
    EXPECT_FALSE(network.value().has_value());
    EXPECT_TRUE(network.onlineOrAssumed());

    source.report({"none"});
    source.report({"none"});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(network.value(), false);
    source.report({"wifi"});
    source.report({"wifi", "ethernet"});
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(network.value(), true);

    // The first answer is asked for once at the start.
    FakeNetworkSource offline;
    offline.links = QStringList{"none"};
    EXPECT_EQ(NetworkOnline(offline).value(), false);
}

TEST(ConnectionModes, RuntimeModeAndSyncModeFollowTheirInputs) {
    EXPECT_EQ(connectionRuntimeMode(true, true), "client");
    EXPECT_EQ(connectionRuntimeMode(false, true), "server");
    EXPECT_EQ(connectionRuntimeMode(false, false), "unconfigured");
    EXPECT_EQ(connectionRuntimeMode(false, std::nullopt), "unconfigured");

    struct Case {
        SyncModeInputs inputs;
        const char* mode;
    };
    const SyncStatusView failing{std::string("The cloud refused the upload."), false};
    const SyncStatusView caughtUp{std::nullopt, true};
    const SyncStatusView sending{std::nullopt, false};
    const Case cases[] = {
        {{true, HubState::unreachable, true, false, caughtUp}, "error"},
        {{true, HubState::unpaired, false, false, {}}, "error"},
        {{true, HubState::checking, false, false, {}}, "online"},
        {{true, HubState::connected, true, true, failing}, "online"},  // the hub decides on a LAN client
        {{true, HubState::notJoined, false, false, {}}, "offline"},
        {{false, HubState::connected, false, false, failing}, "offline"},  // no cloud sync set up
        {{false, HubState::notJoined, true, true, caughtUp}, "error"},     // revoked
        {{false, HubState::notJoined, true, false, failing}, "error"},
        {{false, HubState::notJoined, true, false, caughtUp}, "online"},
        {{false, HubState::notJoined, true, false, sending}, "syncing"},
    };
    int row = 0;
    for (const Case& c : cases) EXPECT_EQ(connectionSyncMode(c.inputs), c.mode) << "row " << row++;

    // No status yet: no error and not caught up.
    EXPECT_EQ(connectionSyncMode({false, HubState::notJoined, true, false, syncStatusView(std::nullopt)}), "syncing");
    orvik_native::cloud_sync::SyncStatus status;
    status.pending = 0;
    status.problem = "Sign in again to sync.";
    EXPECT_EQ(syncStatusView(status).lastError, "Sign in again to sync.");
    EXPECT_TRUE(syncStatusView(status).caughtUp);
    status.pending = 3;
    EXPECT_FALSE(syncStatusView(status).caughtUp);
}

TEST(ConnectionBanner, TheRuleDecidesFromTheDevicesConnection) {
    struct Case {
        ConnectionInputs inputs;
        bool online;
        std::optional<std::string> json;
    };
    ConnectionInputs nothing;
    ConnectionInputs till;
    till.lanConnected = true;
    till.hubState = HubState::unreachable;
    ConnectionInputs cloud;
    cloud.cloudSyncSetUp = true;
    cloud.syncStatus = {std::nullopt, true};
    ConnectionInputs failing = cloud;
    failing.syncStatus = {std::string("  The cloud refused the upload.  "), false};
    ConnectionInputs revoked = failing;
    revoked.cloudSessionRevoked = true;
    const Case cases[] = {
        {nothing, true, std::nullopt},
        {nothing, false, std::nullopt},
        {till, false,
         R"({"message":"No network connection. This till cannot reach the shop server — sales are saved here and will sync when it returns.","reason":"network"})"},
        {till, true,
         R"({"message":"Cannot reach the shop server. Work is saved here and will sync when it returns.","reason":"sync"})"},
        {cloud, false,
         R"({"message":"No internet connection. Work is saved here and will sync when the connection returns.","reason":"network"})"},
        {cloud, true, std::nullopt},
        {failing, true, R"({"message":"The cloud refused the upload.","reason":"sync"})"},
        {revoked, true,
         R"({"message":"This device's cloud access was revoked. Re-activate it to sync again.","reason":"sync"})"},
    };
    int row = 0;
    for (const Case& c : cases) {
        const auto banner = connectionBannerFor(c.inputs, c.online);
        ASSERT_EQ(banner.has_value(), c.json.has_value()) << "row " << row;
        if (banner) {
            EXPECT_EQ(connectionBannerJson(*banner), *c.json) << "row " << row;
        }
        ++row;
    }
    EXPECT_EQ(connectionBannerInput(revoked, true).syncMode, "error");
    EXPECT_EQ(connectionBannerInput(till, true).runtimeMode, "client");
}

TEST(ConnectionBanner, OverThePlatformsOwnStatusADeviceWithNothingSetUpShowsNoBanner) {
    orvik_app::providers::ProviderContainer container;
    const auto online = container.read(networkOnlineProvider);
    EXPECT_FALSE(online.hasError());
    EXPECT_EQ(container.read(connectionRuntimeModeProvider), "unconfigured");
    EXPECT_EQ(container.read(connectionSyncModeProvider), "offline");
    EXPECT_FALSE(container.read(connectionBannerProvider).has_value());

    // A device holding a hub connection is a LAN client.
    orvik_app::providers::ProviderContainer till({orvik_app::lan_hub::isLanClientProvider.overrideWithValue(true)});
    EXPECT_TRUE(till.read(connectionInputsProvider).lanConnected);
    EXPECT_EQ(till.read(connectionRuntimeModeProvider), "client");
}

// Connection inputs the test changes, as the LAN and sync subsystems would.
class TestConnectionInputs : public orvik_app::providers::Notifier<ConnectionInputs> {
  public:
    ConnectionInputs build() override { return {}; }
    void set(ConnectionInputs inputs) { setState(std::move(inputs)); }
};
const orvik_app::providers::NotifierProvider<TestConnectionInputs> testConnectionInputsProvider;

TEST(ConnectionBanner, TheBarFollowsTheNetworkAndTheStaleSyncWins) {
    auto source = std::make_shared<FakeNetworkSource>();
    orvik_app::providers::ProviderContainer container(
        {networkStatusSourceProvider.overrideWithValue(source),
         connectionInputsProvider.overrideWith(
             [](orvik_app::providers::Ref& ref) { return ref.watch(testConnectionInputsProvider); })});
    auto& inputs = container.read(testConnectionInputsProvider.notifier());
    QStringList opened;
    ConnectionOfflineBar bar({.openPage = [&](const QString& page) { opened << page; }});
    bindConnectionBar(bar, container);
    bar.resize(900, 44);
    bar.show();
    // The platform has not answered: online.
    EXPECT_TRUE(container.read(networkOnlineProvider).isLoading());

    ConnectionInputs till;
    till.lanConnected = true;
    till.hubState = HubState::connected;
    inputs.set(till);
    EXPECT_EQ(container.read(connectionRuntimeModeProvider), "client");
    EXPECT_EQ(container.read(connectionSyncModeProvider), "online");
    EXPECT_EQ(bar.shown(), ConnectionOfflineBar::Shown::nothing);

    source->report({"none"});
    EXPECT_EQ(container.read(networkOnlineProvider).value(), false);
    ASSERT_EQ(bar.shown(), ConnectionOfflineBar::Shown::offline);
    auto* strip = bar.findChild<QWidget*>("connection.offline.bar");
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"lan-hosting"});

    ConnectionInputs stale;
    stale.cloudSyncSetUp = true;
    stale.stale = orvik_ui::shell_layout::ConnectionSyncStale{2, std::nullopt};
    inputs.set(stale);
    EXPECT_EQ(bar.shown(), ConnectionOfflineBar::Shown::syncStale);
    EXPECT_NE(bar.findChild<QWidget*>("connection.syncStale.bar"), nullptr);

    stale.stale.reset();
    inputs.set(stale);
    ASSERT_EQ(bar.shown(), ConnectionOfflineBar::Shown::offline);
    QTest::mouseClick(bar.findChild<QWidget*>("connection.offline.bar"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"lan-hosting", "sync-status"}));

    source->report({"wifi"});
    EXPECT_EQ(bar.shown(), ConnectionOfflineBar::Shown::nothing);
    EXPECT_FALSE(container.read(connectionBannerProvider).has_value());
}

}  // namespace
