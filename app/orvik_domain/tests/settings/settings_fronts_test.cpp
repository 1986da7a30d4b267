#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/catalogue.hpp"
#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/cloud.hpp"
#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_domain/settings/settings_fronts.hpp"

namespace orvik_domain::settings {
namespace {

namespace core = orvik_bridge::api::domain;
using nlohmann::json;

TEST(SettingsFrontsTest, MergeAndNormaliseAreTheCoreAnswersDecoded) {
    const json current = json::parse(core::domain_default_orvik_settings("Duka", "TZS"));
    const std::vector<json> patches = {
        json::object(),
        {{"currency", "KES"}},
        {{"tax", {{"enabled", true}, {"ratePercent", 16}}}},
        {{"companyName", "Duka Kubwa"}, {"region", {{"country", "KE"}}}},
        {{"loyalty", "not a section"}},
    };
    for (const auto& patch : patches) {
        SCOPED_TRACE(patch.dump());
        EXPECT_EQ(mergeOrvikSettingsPatch(current, patch),
                  json::parse(core::domain_merge_orvik_settings_patch(current.dump(), patch.dump())));
    }
    EXPECT_EQ(mergeOrvikSettingsPatch(current, {{"currency", "KES"}})["currency"], "KES");
    for (const json& document : {current, json::object(), json{{"companyName", "Duka"}, {"tax", 5}}}) {
        EXPECT_EQ(normalizeOrvikSettings(document),
                  json::parse(core::domain_normalize_orvik_settings(document.dump(), "")));
    }
}

TEST(SettingsFrontsTest, NonObjectDocumentsFailWithTheCoreSentence) {
    const json current = json::parse(core::domain_default_orvik_settings("Duka", "TZS"));
    const std::vector<std::pair<std::pair<json, json>, std::string>> cases = {
        {{json::array(), json::object()}, "current settings must be an object"},
        {{current, json("x")}, "settings patch must be an object"},
    };
    for (const auto& [documents, sentence] : cases) {
        try {
            mergeOrvikSettingsPatch(documents.first, documents.second);
            ADD_FAILURE() << "expected " << sentence;
        } catch (const core::DomainError& error) {
            EXPECT_EQ(error.what(), sentence);
        }
    }
}

TEST(SettingsFrontsTest, ConnectionBannersAreTheCoreAnswers) {
    struct Case {
        const char* name;
        ConnectionBannerInput input;
        std::optional<ConnectionBanner> expected;
    };
    const std::string shopServerOffline =
        "No network connection. This till cannot reach the shop server \u2014 sales are saved here and will sync when "
        "it "
        "returns.";
    const std::vector<Case> cases = {
        {"lan till offline without cloud",
         {true, false, false, "client", "", "offline"},
         ConnectionBanner{shopServerOffline, "network"}},
        {"desktop offline without cloud", {false, false, false, "server", "", "offline"}, std::nullopt},
        {"desktop offline with cloud",
         {false, true, false, "server", "", "offline"},
         ConnectionBanner{"No internet connection. Work is saved here and will sync when the connection returns.",
                          "network"}},
        {"sync error without sentence",
         {false, true, true, "server", "", "error"},
         ConnectionBanner{"Cannot reach the sync server. Work is saved here and will sync when it returns.", "sync"}},
        {"sync error with sentence",
         {false, true, true, "server", "  Token expired.  ", "error"},
         ConnectionBanner{"Token expired.", "sync"}},
        {"lan till sync error",
         {true, false, true, "client", "", "error"},
         ConnectionBanner{"Cannot reach the shop server. Work is saved here and will sync when it returns.", "sync"}},
        {"online syncing", {false, true, true, "server", "", "syncing"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto banner = resolveConnectionBanner(c.input);
        EXPECT_EQ(banner, c.expected);
        const auto coreBanner =
            core::domain_resolve_connection_banner({c.input.lanConnected, c.input.cloudSyncConfigured, c.input.online,
                                                    c.input.runtimeMode, c.input.syncError, c.input.syncMode});
        ASSERT_EQ(banner.has_value(), coreBanner.has_value());
        if (banner) {
            EXPECT_EQ(banner->message, coreBanner->message);
            EXPECT_EQ(banner->reason, coreBanner->reason);
        }
    }
}

TEST(SettingsFrontsTest, CommandFilterAndShortcutsAreTheCoreAnswers) {
    const std::vector<PaletteCommand> commands = {
        {"sales:new", "New sales order", "Sales", "sales new sales order orders", "Mod+N"},
        {"stock:count", "Stock count", "Inventory", "inventory stock count", std::nullopt},
        {"sales:orders", "Sales orders", "Sales", "sales orders list", std::nullopt},
    };
    std::vector<core::DomainPaletteCommand> coreCommands;
    for (const auto& c : commands) coreCommands.push_back({c.id, c.label, c.group, c.searchText, c.shortcut});
    struct Case {
        const char* query;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"   ", {"sales:new", "stock:count", "sales:orders"}},
        {"", {"sales:new", "stock:count", "sales:orders"}},
        {"orders SALES", {"sales:new", "sales:orders"}},
        {"count  stock", {"stock:count"}},
        {"list new", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto kept = filterCommands(commands, c.query);
        std::vector<std::string> ids;
        for (const auto& command : kept) ids.push_back(command.id);
        EXPECT_EQ(ids, c.ids);
        std::vector<std::string> coreIds;
        for (const auto index : core::domain_filter_command_indices(coreCommands, c.query))
            coreIds.push_back(commands[static_cast<std::size_t>(index)].id);
        EXPECT_EQ(ids, coreIds);
    }
    EXPECT_EQ(filterCommands(commands, "stock").front(), commands[1]) << "the caller's commands come back whole";

    for (const std::string id :
         {"command-palette", "close-tab", "next-tab", "prev-tab", "new-sales-order", "import-data", "export-data"}) {
        EXPECT_EQ(shortcutById(id).keys, core::domain_shortcut_by_id(id)->keys) << id;
    }
    EXPECT_EQ(shortcutById("command-palette").keys, "Mod+K");
    try {
        shortcutById("undo");
        ADD_FAILURE() << "an unknown shortcut must fail";
    } catch (const StateError& error) {
        EXPECT_STREQ(error.what(), "No element");
    }
    for (const bool mac : {true, false})
        for (const std::string keys : {"Mod+K", "Control+Shift+Tab", "Alt+F4", "Mod"})
            EXPECT_EQ(shortcutDisplay(keys, mac), core::domain_shortcut_display(keys, mac)) << keys;
    EXPECT_EQ(shortcutDisplay("Control+Shift+Tab", true), "\u2303\u21e7Tab");
    EXPECT_EQ(shortcutDisplay("Mod+K", false), "Ctrl+K");
}

TEST(SettingsFrontsTest, CloudSyncCredentialsAreTheCoreAnswers) {
    const json full = {{"tokenType", "Bearer"},
                       {"token", " tok "},
                       {"uploadEndpoint", "/api/sync/upload"},
                       {"shapeBaseUrl", "https://sync.example.test"},
                       {"statusEndpoint", "/api/status"},
                       {"summaryEndpoint", "/api/summary"},
                       {"pullEndpoint", "  /api/pull  "},
                       {"expiresAt", "2027-01-01T00:00:00.000Z"}};
    json lowerBearer = full;
    lowerBearer["tokenType"] = "bearer";
    json noStatus = full;
    noStatus.erase("statusEndpoint");
    json blankPull = full;
    blankPull["pullEndpoint"] = "   ";
    json blankToken = full;
    blankToken["token"] = "  ";
    const std::vector<std::pair<const char*, json>> sections = {
        {"full", full},
        {"lower-case bearer", lowerBearer},
        {"no status", noStatus},
        {"blank pull", blankPull},
        {"blank token", blankToken},
        {"none", nullptr},
        {"a list", json::array()},
    };
    for (const auto& [name, section] : sections) {
        SCOPED_TRACE(name);
        const auto read = readCloudSyncCredentials(section);
        const auto coreRead = core::domain_read_cloud_sync_credentials(section.dump());
        ASSERT_EQ(read.has_value(), coreRead.has_value());
        if (read) {
            EXPECT_EQ(*read, (CloudSyncCredentials{coreRead->token, coreRead->upload_endpoint, coreRead->shape_base_url,
                                                   coreRead->status_endpoint, coreRead->summary_endpoint,
                                                   coreRead->pull_endpoint}));
        }
    }
    EXPECT_EQ(readCloudSyncCredentials(full)->token, " tok ");
    EXPECT_EQ(readCloudSyncCredentials(full)->pullEndpoint, std::optional<std::string>("/api/pull"));
    EXPECT_EQ(readCloudSyncCredentials(lowerBearer), std::nullopt);
    EXPECT_EQ(readCloudSyncCredentials(noStatus)->statusEndpoint, "/api/sync/status");
    EXPECT_EQ(readCloudSyncCredentials(blankPull)->pullEndpoint, std::nullopt);
    EXPECT_EQ(readCloudSyncCredentials(nullptr), std::nullopt);
}

}  // namespace
}  // namespace orvik_domain::settings
