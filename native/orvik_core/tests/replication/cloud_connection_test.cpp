#include "orvik_core/replication/cloud_connection.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_core::replication;
using nlohmann::json;

json good_sync() {
    return {{"tokenType", "Bearer"}, {"token", " tok "}, {"uploadEndpoint", ""}, {"shapeBaseUrl", "https://s.test"}};
}

TEST(CloudSyncCredentialsTest, OnlyABearerSectionWithTextsAndATokenGivesCredentials) {
    const auto read = read_cloud_sync_credentials(good_sync());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->token, " tok ");
    EXPECT_EQ(read->upload_endpoint, "");
    EXPECT_EQ(read->status_endpoint, "/api/sync/status");
    EXPECT_FALSE(read->summary_endpoint.has_value());
    EXPECT_FALSE(read->pull_endpoint.has_value());
    EXPECT_EQ(read->expires_at, "");

    json full = good_sync();
    full["statusEndpoint"] = "/status";
    full["summaryEndpoint"] = "";
    full["pullEndpoint"] = "  /pull ";
    full["expiresAt"] = "2027-01-01T00:00:00Z";
    const auto all = read_cloud_sync_credentials(full);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->status_endpoint, "/status");
    EXPECT_EQ(all->summary_endpoint, "");
    EXPECT_EQ(all->pull_endpoint, "/pull");
    EXPECT_EQ(all->expires_at, "2027-01-01T00:00:00Z");

    full["pullEndpoint"] = "   ";
    EXPECT_FALSE(read_cloud_sync_credentials(full)->pull_endpoint.has_value());

    const std::pair<const char*, json> spoiled[] = {{"tokenType", "bearer"},
                                                    {"token", "   "},
                                                    {"token", 5},
                                                    {"uploadEndpoint", nullptr},
                                                    {"shapeBaseUrl", json::array()}};
    for (const auto& [key, value] : spoiled) {
        json sync = good_sync();
        sync[key] = value;
        EXPECT_FALSE(read_cloud_sync_credentials(sync).has_value()) << key;
    }
    EXPECT_FALSE(read_cloud_sync_credentials(json::array()).has_value());
}

TEST(ConnectionBannerTest, ShopServerClientsAndCloudDevicesEachGetTheirSentence) {
    const std::string shop_offline =
        "No network connection. This till cannot reach the shop server \u2014 sales are saved here and will sync "
        "when it returns.";
    const std::string cloud_offline =
        "No internet connection. Work is saved here and will sync when the connection returns.";
    const struct {
        ConnectionBannerInput input;
        std::optional<std::pair<std::string, std::string>> banner;
    } cases[] = {
        {{true, true, false, "client", "", "online"}, std::pair{shop_offline, "network"}},
        {{false, true, false, "client", "", "online"}, std::pair{cloud_offline, "network"}},
        {{false, false, false, "client", "", "error"}, std::nullopt},
        {{false, true, true, "server", "", "syncing"}, std::nullopt},
        {{false, true, true, "server", "   ", "error"},
         std::pair{"Cannot reach the sync server. Work is saved here and will sync when it returns.", "sync"}},
        {{true, false, true, "client", "", "error"},
         std::pair{"Cannot reach the shop server. Work is saved here and will sync when it returns.", "sync"}},
        {{true, true, true, "client", "  Token expired. ", "error"}, std::pair{"Token expired.", "sync"}},
    };
    for (const auto& c : cases) {
        const auto banner = resolve_connection_banner(c.input);
        ASSERT_EQ(banner.has_value(), c.banner.has_value()) << c.input.device_mode << c.input.sync_mode;
        if (!banner) continue;
        EXPECT_EQ(banner->message, c.banner->first);
        EXPECT_EQ(banner->reason, c.banner->second);
    }
}

}  // namespace
