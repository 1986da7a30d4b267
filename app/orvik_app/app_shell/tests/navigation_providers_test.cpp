// The navigation providers: one controller per container, its state followed, overrides.
#include "app_shell/navigation_providers.hpp"

#include <gtest/gtest.h>

using namespace orvik_app;
using namespace orvik_app::app_shell;
namespace prov = orvik_app::providers;

TEST(NavigationProviders, OneControllerPerContainerAndItsStateFollowed) {
    prov::ProviderContainer container({initialRouteProvider.overrideWithValue(QStringLiteral("/app/sales/orders/7"))});
    const auto tabs = container.read(tabsProvider);
    EXPECT_EQ(container.read(tabsProvider), tabs);
    ASSERT_EQ(tabs->state().tabs.size(), 1u);
    EXPECT_EQ(tabs->state().activeId, QStringLiteral("edit-order-7"));
    EXPECT_EQ(container.read(tabLeaveGuardProvider), container.read(tabLeaveGuardProvider));

    std::vector<std::optional<QString>> seen;
    QObject watcher;
    container.watch(tabsStateProvider, &watcher, [&](const prov::AsyncValue<tabs::TabsState>& state) {
        if (state.hasValue()) seen.push_back(state.value().activeId);
    });
    tabs->home();
    tabs->open(*page_registry::orvikPageById(QStringLiteral("help")));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::nullopt);
    EXPECT_EQ(seen[1], QStringLiteral("help"));
    EXPECT_EQ(container.read(tabHistoryProvider).recent.front().page.id, QStringLiteral("help"));

    // Another container has its own run.
    prov::ProviderContainer other;
    EXPECT_NE(other.read(tabsProvider), tabs);
}
