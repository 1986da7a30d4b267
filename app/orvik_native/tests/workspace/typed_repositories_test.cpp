#include "orvik_native/workspace/typed_repositories.hpp"

#include <gtest/gtest.h>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using orvik_native::bridge::waitForTask;
namespace core = orvik_bridge::api::workspace;

// A variant (a product with a parent) is never sold by itself.
TestRow product(const std::string& id, const std::string& name, const char* parent = nullptr) {
    TestRow made = row(id, {{"sku", "SKU-" + id}, {"name", name}, {"unit_price", 2.5}, {"sell_at_pos", false}});
    if (parent) made.columns["parent_product_id"] = parent;
    return made;
}

TEST(TypedRepositoriesTest, ProductsReadAsEntitiesSearchAndListTheSellableOnes) {
    auto workspace = memoryWorkspace();
    auto raw = workspace->repository(testCodec("products"), orvik_native::workspace::WriteWiring::BusinessWrites);
    waitForTask(raw.saveAll(
        {product("p-1", "Maize flour"), product("p-2", "Maize seed", "p-1"), product("p-3", "Cooking oil")}));

    auto products = workspace->products();
    auto all = waitForTask(products.all());
    ASSERT_EQ(all.size(), 3U);
    auto one = waitForTask(products.byId("p-2"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->name(), "Maize seed");
    EXPECT_FALSE(one->sellAtPos());
    EXPECT_DOUBLE_EQ(one->unitPrice(), 2.5);

    EXPECT_EQ(waitForTask(products.searchIds("Maize")), (std::set<std::string>{"p-1", "p-2"}));
    std::set<std::string> sellable;
    for (const auto& p : waitForTask(products.sellable())) sellable.insert(p.id());
    EXPECT_EQ(sellable, (std::set<std::string>{"p-1", "p-3"}));

    // A typed save round-trips through the store.
    auto renamed = one->copyWith({.version = one->version() + 1, .name = std::string("Maize seed 2kg")});
    waitForTask(products.save(renamed));
    EXPECT_EQ(waitForTask(products.byId("p-2")), renamed);
    waitForTask(workspace->close());
}

TEST(TypedRepositoriesTest, TheSellableWatchReloadsOnProductCommitsOnlyAndHasOneListener) {
    auto workspace = memoryWorkspace();
    auto raw = workspace->repository(testCodec("products"), orvik_native::workspace::WriteWiring::BusinessWrites);
    waitForTask(raw.save(product("p-1", "Maize flour")));
    std::vector<std::size_t> counts;
    auto stream = workspace->products().watchSellable();
    auto subscription = stream.listen([&](const auto& rows) { counts.push_back(rows.size()); });
    EXPECT_THROW(stream.listen([](const auto&) {}), std::logic_error);
    ASSERT_TRUE(waitUntil([&] { return counts.size() == 1; }));

    auto customers =
        workspace->repository(testCodec("customers"), orvik_native::workspace::WriteWiring::BusinessWrites);
    waitForTask(customers.save(customer("c-1", "Amina")));
    waitForTask(raw.saveAll({product("p-2", "Rice"), product("p-3", "Rice 5kg", "p-2")}));
    ASSERT_TRUE(waitUntil([&] { return counts.size() == 2; }));
    turnFor(std::chrono::milliseconds(100));
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2}));
    subscription.cancel();
    waitForTask(workspace->close());
}

TEST(TypedRepositoriesTest, CustomersAndSuppliersSearchTheirOwnKind) {
    auto workspace = memoryWorkspace();
    auto rawCustomers =
        workspace->repository(testCodec("customers"), orvik_native::workspace::WriteWiring::BusinessWrites);
    auto rawSuppliers =
        workspace->repository(testCodec("suppliers"), orvik_native::workspace::WriteWiring::BusinessWrites);
    waitForTask(rawCustomers.save(customer("c-1", "Juma Traders")));
    waitForTask(rawSuppliers.save(row("s-1", {{"name", "Juma Wholesale"}})));
    EXPECT_EQ(waitForTask(workspace->customers().searchIds("Juma")), (std::set<std::string>{"c-1"}));
    EXPECT_EQ(waitForTask(workspace->suppliers().searchIds("Juma")), (std::set<std::string>{"s-1"}));
    EXPECT_EQ(waitForTask(workspace->customers().all()).front().name(), "Juma Traders");
    waitForTask(workspace->close());
}

}  // namespace
