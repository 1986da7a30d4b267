#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "features/lan_hub/lan_connection_providers.hpp"
#include "features/onboarding/workspace_root_providers.hpp"
#include "orvik_domain/money/money_format.hpp"
#include "orvik_domain/region/shop_region.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "providers/repository_providers.hpp"
#include "providers/store_handoff.hpp"
#include "providers/store_providers.hpp"
#include "support/app_harness.hpp"

namespace store_providers_test {

namespace en = orvik_native::entities;
using app_test::AppHarness;
using orvik_app::onboarding::workspaceBootstrapProvider;
using orvik_app::onboarding::WorkspaceBootstrapStore;
using orvik_native::bridge::waitForTask;
using namespace orvik_app::providers;
using Store = std::shared_ptr<orvik_native::workspace::NativeWorkspace>;

constexpr const char* kStamp = "2026-01-01T00:00:00.000Z";

nlohmann::json baseRow(const std::string& id, const std::string& company) {
    return {{"id", id},     {"company_id", company}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1}, {"deleted_at", nullptr}};
}

en::SettingsEntity settingsRow(const std::string& company, const std::string& currency,
                               std::optional<std::string> payload) {
    auto row = baseRow("settings-1", company);
    row.update({{"key", "desktop"},
                {"company_name", "Duka"},
                {"currency", currency},
                {"date_format", "iso"},
                {"payload", payload ? nlohmann::json(*payload) : nlohmann::json(nullptr)}});
    return en::SettingsEntity::fromJson(row);
}

en::ProductEntity product(const std::string& id, const std::string& company, double onHand, bool active = true,
                          bool sellAtPos = true) {
    auto row = baseRow(id, company);
    row.update({{"sku", "SKU-" + id},
                {"name", "Product " + id},
                {"description", ""},
                {"category", ""},
                {"type", "stock"},
                {"unit", "pcs"},
                {"on_hand", onHand},
                {"reorder_point", 0},
                {"unit_cost", 1},
                {"unit_price", 2},
                {"track_inventory", true},
                {"is_active", active},
                {"sell_at_pos", sellAtPos}});
    return en::ProductEntity::fromJson(row);
}

// A harness whose installation root names an active workspace.
class StoreProvidersTest : public ::testing::Test {
  protected:
    void activate(const std::string& workspace, const std::string& company = "co-1") {
        WorkspaceBootstrapStore(harness.installationRoot()).activate({workspace, company});
        harness.container().invalidate(workspaceBootstrapProvider);
    }
    Store openStore() { return waitForTask(harness.container().future(storeProvider, std::chrono::seconds(10))); }
    template <class P>
    bool settles(const P& provider) {
        return AppHarness::waitUntil([&] { return !harness.container().read(provider).isLoading(); });
    }

    AppHarness harness;
};

TEST_F(StoreProvidersTest, WithoutAnActiveWorkspaceTheStoreAsksForCloudActivation) {
    ASSERT_TRUE(settles(storeProvider));
    const auto value = harness.container().read(storeProvider);
    ASSERT_TRUE(value.hasError());
    EXPECT_EQ(value.errorText(), "Cloud activation is required before opening a workspace.");
    EXPECT_FALSE(QDir(harness.pathUnder("workspaces")).exists());
}

TEST_F(StoreProvidersTest, TheActiveWorkspaceOpensOnceAndItsSettingsSetCurrencyAndRegion) {
    activate("ws-a", "co-a");
    const Store store = openStore();
    EXPECT_EQ(store->companyId(), "co-a");
    EXPECT_TRUE(QFile::exists(harness.pathUnder("workspaces/ws-a.sqlite")));
    EXPECT_EQ(openStore(), store);  // shared, not opened again

    QObject watcher;
    harness.container().watch(currencyProvider, &watcher, [](const std::string&) {});
    harness.container().watch(shopRegionProvider, &watcher, [](const orvik_domain::region::ShopRegion&) {});
    ASSERT_TRUE(settles(settingsProvider));
    EXPECT_FALSE(harness.container().read(settingsProvider).value().has_value());
    EXPECT_EQ(harness.container().read(currencyProvider), "TZS");
    const auto defaultRegion = orvik_domain::region::ShopRegion::fromPayload(std::nullopt);
    EXPECT_EQ(harness.container().read(shopRegionProvider), defaultRegion);

    struct Case {
        std::string currency;
        std::optional<std::string> payload;
        std::string country;  // expected region
    };
    const Case cases[] = {
        {"KES", R"({"region":{"country":"KE"}})", "KE"},
        {"UGX", std::nullopt, defaultRegion.profile.code},
        {"TZS", "", defaultRegion.profile.code},
        {"USD", "{not json", defaultRegion.profile.code},
    };
    auto repository = waitForTask(harness.container().future(settingsRepositoryProvider));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        waitForTask(repository.save(settingsRow("co-a", c.currency, c.payload)));
        ASSERT_TRUE(AppHarness::waitUntil([&] { return harness.container().read(currencyProvider) == c.currency; }));
        EXPECT_EQ(harness.container().read(shopRegionProvider).profile.code, c.country);
        EXPECT_EQ(orvik_domain::region::shopRegion().profile.code, c.country);
    }
    EXPECT_EQ(openStore(), store);
}

TEST_F(StoreProvidersTest, SwitchingTwiceClosesBothOldStoresInOrderBeforeTheThirdOpens) {
    activate("ws-1");
    const Store first = openStore();
    QObject watcher;
    std::vector<std::string> events;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> closedAt;
    QObject::connect(&WorkspaceStoreHandoff::instance(), &WorkspaceStoreHandoff::storeClosed, &watcher,
                     [&](std::int64_t handle) {
                         events.push_back("closed " + std::to_string(handle));
                         closedAt.push_back(clock.elapsed());
                     });
    harness.container().watch(storeProvider, &watcher, [&](const AsyncValue<Store>& value) {
        if (value.hasValue()) events.push_back("opened " + value.value()->companyId());
    });

    // Both switches before anything reopens: the opens wait for the closes.
    activate("ws-2", "co-2");
    activate("ws-3", "co-3");
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        const auto value = harness.container().read(storeProvider);
        return value.hasValue() && value.value()->companyId() == "co-3";
    }));
    EXPECT_EQ(events, (std::vector<std::string>{"closed " + std::to_string(first->handle()), "opened co-3"}));
    const Store third = harness.container().read(storeProvider).value();
    EXPECT_FALSE(third->closed());

    // Then two switches one after the other: each old store closes, in order, before the next opens.
    events.clear();
    closedAt.clear();
    activate("ws-4", "co-4");
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !events.empty() && events.back() == "opened co-4"; }));
    const Store second = harness.container().read(storeProvider).value();
    activate("ws-5", "co-5");
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !events.empty() && events.back() == "opened co-5"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"closed " + std::to_string(third->handle()), "opened co-4",
                                                "closed " + std::to_string(second->handle()), "opened co-5"}));
    EXPECT_TRUE(first->closed());
    EXPECT_TRUE(third->closed());
    EXPECT_TRUE(second->closed());
    ASSERT_EQ(closedAt.size(), 2u);
    EXPECT_GE(closedAt[1] - closedAt[0], 90);  // each close waits its 100 ms
}

TEST_F(StoreProvidersTest, JoiningALanHubChangesTheFlagOfTheOpenStoreWithoutReopeningIt) {
    activate("ws-lan");
    QObject watcher;
    int opens = 0;
    harness.container().watch(storeProvider, &watcher,
                              [&](const AsyncValue<Store>& value) { opens += value.hasValue(); });
    const Store store = openStore();
    EXPECT_FALSE(store->lanClient());

    QFile pairing(harness.pathUnder("lan-connection.json"));
    ASSERT_TRUE(pairing.open(QIODevice::WriteOnly));
    pairing.write(R"({"clientId":"c-1","baseUrl":"https://127.0.0.1:9443/#sha256=ab","token":"t"})");
    pairing.close();
    harness.container().invalidate(orvik_app::lan_hub::lanConnectionProvider);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return store->lanClient(); }));
    EXPECT_EQ(harness.container().read(storeProvider).value(), store);
    EXPECT_EQ(opens, 1);  // the first open only
}

TEST_F(StoreProvidersTest, WithoutSyncOrHubNoRecordIsPendingAndADemoQueuesNothing) {
    activate("ws-pending");
    auto pending = pendingRecordIdsProvider("customers");
    ASSERT_TRUE(settles(pending));
    EXPECT_TRUE(harness.container().read(pending).value().empty());

    const Store store = openStore();
    auto products = waitForTask(harness.container().future(productsRepositoryProvider));
    waitForTask(products.save(product("p-1", "co-1", 1)));
    const auto queued = waitForTask(store->pendingMutationCount());
    ASSERT_TRUE(settles(queuedChangeCountProvider));
    EXPECT_EQ(harness.container().read(queuedChangeCountProvider).value(), queued);

    AppHarness demo({orvik_app::onboarding::demoSessionProvider.overrideWithValue(
        orvik_app::onboarding::DemoSession{{"ws-demo", "co-demo"}, QStringLiteral("/nowhere")})});
    EXPECT_EQ(demo.container().read(queuedChangeCountProvider).value(), 0);
}

TEST(ProductsOnHandTest, OnHandIsTheSumOfEachProductsMovements) {
    const std::vector<en::ProductEntity> products{product("p-1", "c", 5), product("p-2", "c", 0),
                                                  product("p-3", "c", 3)};
    auto movement = [](const std::string& id, const std::string& productId, double qty) {
        auto row = baseRow(id, "c");
        row.update({{"number", "MV-" + id},
                    {"date", "2025-03-01"},
                    {"product_id", productId},
                    {"product", ""},
                    {"type", "adjustment"},
                    {"qty", qty},
                    {"location_id", "l-1"},
                    {"location", ""},
                    {"related_document_id", nullptr},
                    {"related_document_type", ""},
                    {"unit_cost", 1},
                    {"note", ""}});
        return en::StockMovementEntity::fromJson(row);
    };
    const auto shown = productsWithMovementOnHand(products, {movement("m1", "p-2", 4), movement("m2", "p-2", -1.5),
                                                             movement("m3", "p-3", 3), movement("m4", "p-9", 7)});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].id(), "p-1");
    EXPECT_EQ(shown[0].onHand(), 0);  // stored 5, no movements
    EXPECT_EQ(shown[1].onHand(), 2.5);
    EXPECT_EQ(shown[2].onHand(), 3);
    EXPECT_EQ(shown[2], products[2]);  // unchanged products are kept as they are
}

TEST(ProductsOnHandTest, AllProductsWaitsForBothListsAndCountsAFailedMovementListAsEmpty) {
    const std::vector<en::ProductEntity> stored{product("p-1", "c", 5)};
    std::vector<StreamSink<std::vector<en::StockMovementEntity>>> movementSinks;
    AppHarness harness({storedProductsProvider.overrideWithValue(stored),
                        allStockMovementsProvider.overrideWith(
                            [&movementSinks](Ref&, StreamSink<std::vector<en::StockMovementEntity>> sink) {
                                movementSinks.push_back(sink);
                            })});
    EXPECT_TRUE(harness.container().read(allProductsProvider).isLoading());
    QObject watcher;
    harness.container().watch(allProductsProvider, &watcher, [](const AsyncValue<std::vector<en::ProductEntity>>&) {});
    ASSERT_EQ(movementSinks.size(), 1u);
    movementSinks.back().error("The movements could not be loaded.");
    const auto shown = harness.container().read(allProductsProvider);
    ASSERT_TRUE(shown.hasValue());
    EXPECT_EQ(shown.value().front().onHand(), 0);
}

TEST_F(StoreProvidersTest, TheTillsProductRepositoryWritesWhatTheProductListsShow) {
    activate("ws-products");
    QObject watcher;
    harness.container().watch(allProductsProvider, &watcher, [](const AsyncValue<std::vector<en::ProductEntity>>&) {});
    harness.container().watch(sellableProductsProvider, &watcher,
                              [](const AsyncValue<std::vector<en::ProductEntity>>&) {});
    auto till = waitForTask(harness.container().future(posProductsRepositoryProvider));
    waitForTask(till.save(product("p-sold", "co-1", 9)));
    waitForTask(till.save(product("p-off", "co-1", 1, false, true)));
    waitForTask(till.save(product("p-back", "co-1", 1, true, false)));
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        const auto all = harness.container().read(allProductsProvider);
        return all.hasValue() && all.value().size() == 3;
    }));
    for (const auto& shown : harness.container().read(allProductsProvider).value()) EXPECT_EQ(shown.onHand(), 0);
    EXPECT_EQ(harness.container().read(storedProductsProvider).value().size(), 3u);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return harness.container().read(sellableProductsProvider).hasValue(); }));
    const auto sellable = harness.container().read(sellableProductsProvider).value();
    ASSERT_EQ(sellable.size(), 1u);
    EXPECT_EQ(sellable.front().id(), "p-sold");
}

}  // namespace store_providers_test
