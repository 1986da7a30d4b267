#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/lan/lan_hub_schemas.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/lan_history/hub_schemas.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using bridge_test::category_row;
using bridge_test::failure_of;
using bridge_test::kCompany;

TEST(WorkspaceRegistry, HandlesCountUpAndAreNeverReused) {
    auto first = ws::open_memory_workspace_store(kCompany);
    auto second = ws::open_memory_workspace_store(kCompany);
    EXPECT_EQ(second, first + 1);
    ws::close_workspace_store(first);
    auto third = ws::open_memory_workspace_store(kCompany);
    EXPECT_EQ(third, second + 1);
    EXPECT_EQ(failure_of([&] { ws::workspace_company_id(first); }),
              "workspace " + std::to_string(first) + " is not open");
    EXPECT_EQ(failure_of([&] { ws::close_workspace_store(first); }),
              "workspace " + std::to_string(first) + " is not open");
    EXPECT_EQ(ws::workspace_company_id(third), kCompany);
    ws::close_workspace_store(second);
    ws::close_workspace_store(third);
}

TEST(WorkspaceRegistry, FailedOpenIssuesNoHandle) {
    bridge_test::TempDir dir;
    auto newer = dir.file("newer.db").string();
    orvik_store::sqlite::Connection::open(newer).exec("PRAGMA user_version = 47");
    auto before = ws::open_memory_workspace_store(kCompany);
    EXPECT_EQ(failure_of([&] { ws::open_workspace_store(newer, kCompany); }),
              "This workspace needs a newer Orvik version. Update the app before opening it.");
    EXPECT_NE(failure_of([&] { ws::open_workspace_store(dir.file("missing/folder/w.db").string(), kCompany); }),
              "(answered)");
    auto after = ws::open_memory_workspace_store(kCompany);
    EXPECT_EQ(after, before + 1);
    ws::close_workspace_store(before);
    ws::close_workspace_store(after);
}

TEST(WorkspaceRegistry, UnknownHandlesNeverRunTheWork) {
    for (registry::Handle handle : {registry::Handle{42}, registry::Handle{-5}, registry::Handle{0}}) {
        bool ran = false;
        EXPECT_EQ(failure_of([&] { registry::with_store(handle, [&](orvik_store::store::Store&) { ran = true; }); }),
                  "workspace " + std::to_string(handle) + " is not open");
        EXPECT_FALSE(ran);
    }
    EXPECT_EQ(orvik_bridge::error::not_open_message(-5), "workspace -5 is not open");
}

TEST(WorkspaceRegistry, CountFollowsOpensAndClosesAndSamePathGivesTwoHandles) {
    bridge_test::TempDir dir;
    auto path = dir.file("shop.db").string();
    auto start = ws::open_workspace_count();
    auto a = ws::open_workspace_store(path, kCompany);
    auto b = ws::open_workspace_store(path, kCompany);
    auto m = ws::open_memory_workspace_store(kCompany);
    EXPECT_NE(a, b);
    EXPECT_EQ(ws::open_workspace_count(), start + 3);
    ws::close_workspace_store(a);
    EXPECT_EQ(ws::open_workspace_count(), start + 2);
    ws::save_row(b, "product_categories", category_row("c1", "Drinks"), ws::kBusinessData);
    EXPECT_TRUE(ws::read_by_id(b, "product_categories", "c1").has_value());
    ws::close_workspace_store(b);
    ws::close_workspace_store(m);
    EXPECT_EQ(ws::open_workspace_count(), start);
}

TEST(WorkspaceRegistry, OpeningAFileWorkspaceSeedsTheKnownHubSchemas) {
    namespace lan = orvik_bridge::api::lan;
    bridge_test::TempDir dir;
    auto path = dir.file("till.db").string();
    // Bindings unique to this test: the known table lives as long as the process.
    const std::string first = "seed-test-binding-" + path;
    const std::string second = first + "-2";
    auto a = ws::open_workspace_store(path, kCompany);
    registry::with_store(a, [&](orvik_store::store::Store& store) {
        orvik_store::lan_history::set_hub_schema_version(store, first, 41);
        orvik_store::lan_history::set_hub_schema_version(store, second, 46);
    });
    EXPECT_EQ(lan::known_hub_schema(first), std::nullopt);  // the store alone does not tell the process
    ws::close_workspace_store(a);

    auto b = ws::open_workspace_store(path, kCompany);
    EXPECT_EQ(lan::known_hub_schema(first), std::optional<std::int64_t>(41));
    EXPECT_EQ(lan::known_hub_schema(second), std::optional<std::int64_t>(46));
    registry::with_store(b, [&](orvik_store::store::Store& store) {
        lan::set_and_remember_hub_schema(store, first, 44);
        EXPECT_EQ(orvik_store::lan_history::hub_schema_version(store, first), std::optional<std::int64_t>(44));
    });
    EXPECT_EQ(lan::known_hub_schema(first), std::optional<std::int64_t>(44));
    ws::close_workspace_store(b);

    // A workspace without the table opens all the same and reads no version.
    auto c = ws::open_workspace_store(dir.file("fresh.db").string(), kCompany);
    registry::with_store(c, [](orvik_store::store::Store& store) {
        EXPECT_EQ(orvik_store::lan_history::hub_schema_version(store, "any"), std::nullopt);
        EXPECT_FALSE(store.connection().table_exists("lan_hub_schemas"));
    });
    ws::close_workspace_store(c);
}

TEST(WorkspaceRegistry, CloseRollsBackTheAppTransactionAndKeepsCommittedRows) {
    bridge_test::TempDir dir;
    auto path = dir.file("shop.db").string();
    auto handle = ws::open_workspace_store(path, kCompany);
    ws::save_row(handle, "product_categories", category_row("kept", "Kept"), ws::kBusinessData);
    ws::begin_transaction(handle);
    ws::save_row(handle, "product_categories", category_row("lost", "Lost"), ws::kBusinessData);
    ws::close_workspace_store(handle);

    auto reopened = ws::open_workspace_store(path, kCompany);
    EXPECT_TRUE(ws::read_by_id(reopened, "product_categories", "kept").has_value());
    EXPECT_FALSE(ws::read_by_id(reopened, "product_categories", "lost").has_value());
    EXPECT_FALSE(ws::in_transaction(reopened));
    ws::close_workspace_store(reopened);
}

TEST(WorkspaceRegistry, CloseWithQueuedJobsAnswersEveryCaller) {
    bridge_test::TempDir dir;
    auto path = dir.file("shop.db").string();
    auto handle = ws::open_workspace_store(path, kCompany);
    auto cell = registry::with_open(handle, [](registry::Open& open) { return open.write_refusal; });

    // Hold the thread so that the writes, the close and the later writes all queue up.
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    auto blocker = std::async(std::launch::async, [&] {
        registry::on_workspace_thread([&](registry::Registry&) {
            entered.set_value();
            released.wait();
        });
    });
    entered.get_future().wait();
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(15)); };

    std::vector<std::future<std::string>> before, after;
    for (int i = 0; i < 3; ++i) {
        before.push_back(std::async(std::launch::async, [=] {
            return failure_of([=] {
                ws::save_row(handle, "product_categories", category_row("before-" + std::to_string(i), "B"),
                             ws::kBusinessData);
            });
        }));
        pause();
    }
    auto closing =
        std::async(std::launch::async, [=] { return failure_of([=] { ws::close_workspace_store(handle); }); });
    pause();
    for (int i = 0; i < 3; ++i) {
        after.push_back(std::async(std::launch::async, [=] {
            return failure_of([=] {
                ws::save_row(handle, "product_categories", category_row("after-" + std::to_string(i), "A"),
                             ws::kBusinessData);
            });
        }));
        pause();
    }
    release.set_value();
    blocker.get();

    for (auto& answer : before) EXPECT_EQ(answer.get(), "(answered)");
    EXPECT_EQ(closing.get(), "(answered)");
    for (auto& answer : after) EXPECT_EQ(answer.get(), "workspace " + std::to_string(handle) + " is not open");
    EXPECT_EQ(cell->get(), std::optional<std::string>(orvik_bridge::error::kWorkspaceClosed));

    auto reopened = ws::open_workspace_store(path, kCompany);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ws::read_by_id(reopened, "product_categories", "before-" + std::to_string(i)).has_value());
        EXPECT_FALSE(ws::read_by_id(reopened, "product_categories", "after-" + std::to_string(i)).has_value());
    }
    ws::close_workspace_store(reopened);
}

TEST(WorkspaceRegistry, ClosedCellRefusesBusinessWritesOnly) {
    auto handle = ws::open_memory_workspace_store(kCompany);
    // What a sync still holding the store sees after a close.
    registry::with_open(handle, [](registry::Open& open) {
        open.write_refusal->with(
            [](std::optional<std::string>& held) { held = orvik_bridge::error::kWorkspaceClosed; });
    });
    EXPECT_EQ(
        failure_of([&] { ws::save_row(handle, "product_categories", category_row("c1", "X"), ws::kBusinessData); }),
        orvik_bridge::error::kWorkspaceClosed);
    EXPECT_EQ(
        failure_of([&] { ws::save_row(handle, "product_categories", category_row("c2", "Y"), ws::kLocalCredential); }),
        "(answered)");
    EXPECT_FALSE(ws::read_by_id(handle, "product_categories", "c1").has_value());
    EXPECT_TRUE(ws::read_by_id(handle, "product_categories", "c2").has_value());
    ws::close_workspace_store(handle);
}

TEST(WorkspaceRegistry, PostedJobsRunOnlyForOpenHandles) {
    auto handle = ws::open_memory_workspace_store(kCompany);
    std::promise<std::string> company;
    registry::post_to_open(handle, [&](orvik_store::store::Store& store, std::optional<std::string> refusal) {
        company.set_value(refusal ? *refusal : store.company_id());
    });
    EXPECT_EQ(company.get_future().get(), kCompany);
    ws::close_workspace_store(handle);

    auto ran = std::make_shared<std::atomic<bool>>(false);
    registry::post_to_open(handle, [ran](orvik_store::store::Store&, std::optional<std::string>) { *ran = true; });
    ws::open_workspace_count();  // the posted job was taken before this one
    EXPECT_FALSE(*ran);
}

}  // namespace
