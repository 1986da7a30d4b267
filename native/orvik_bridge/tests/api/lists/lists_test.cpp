#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/lists/lists.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/registry.hpp"

namespace {

namespace lists = orvik_bridge::api::lists;
namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using bridge_test::failure_of;
using nlohmann::json;

std::string request(const json& instance, const json& token) {
    json r = {{"list", "sales_orders"}};
    if (!instance.is_null()) r["instance"] = instance;
    if (!token.is_null()) r["token"] = token;
    return r.dump();
}

bool stale(const std::string& answer) { return json::parse(answer).value("stale", false); }

class ListsTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(bridge_test::kCompany); }
    void TearDown() override {
        if (handle != 0) ws::close_workspace_store(handle);
    }
    ws::Handle handle = 0;
};

TEST_F(ListsTest, NewerQueriesQueuedBehindABusyThreadMakeOlderOnesStale) {
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    auto blocker = std::async(std::launch::async, [&] {
        registry::on_workspace_thread([&](registry::Registry&) {
            entered.set_value();
            released.wait();
        });
    });
    entered.get_future().wait();
    std::vector<std::future<std::string>> answers;
    for (int token = 1; token <= 3; ++token) {
        answers.push_back(std::async(std::launch::async,
                                     [h = handle, token] { return lists::query_list(h, request("list-1", token)); }));
    }
    // All three tokens are recorded on their workers before any job runs.
    while (!lists::superseded(handle, "list-1", 2)) std::this_thread::yield();
    release.set_value();
    blocker.get();
    EXPECT_EQ(answers[0].get(), R"({"stale":true,"token":1})");
    EXPECT_EQ(answers[1].get(), R"({"stale":true,"token":2})");
    auto third = json::parse(answers[2].get());
    EXPECT_FALSE(third.contains("stale"));
    EXPECT_TRUE(third.contains("rows"));
}

TEST_F(ListsTest, TrackingRules) {
    EXPECT_FALSE(stale(lists::query_list(handle, request("list-2", 7))));
    EXPECT_FALSE(stale(lists::query_list(handle, request("list-2", 7)))) << "equal is not superseded";
    EXPECT_EQ(lists::query_list(handle, request("list-2", 4)), R"({"stale":true,"token":4})");
    EXPECT_TRUE(lists::superseded(handle, "list-2", 6));
    EXPECT_FALSE(lists::superseded(handle, "list-2", 7));

    // Requests that are not tracked always run, even against a greater newest token.
    for (const json& token : {json(3.0), json(-1), json("3"), json(1)}) {
        json instance = token == json(1) ? json() : json("list-2");
        EXPECT_FALSE(stale(lists::query_list(handle, request(instance, token)))) << token.dump();
    }
    // Other instances and other workspaces are separate.
    EXPECT_FALSE(stale(lists::query_list(handle, request("list-2/summary", 1))));
    auto other = ws::open_memory_workspace_store(bridge_test::kCompany);
    EXPECT_FALSE(stale(lists::query_list(other, request("list-2", 1))));
    ws::close_workspace_store(other);

    lists::forget_list_instance(handle, "list-2");
    EXPECT_FALSE(stale(lists::query_list(handle, request("list-2", 1))));
    lists::forget_list_instance(handle, "never-queried");
}

TEST_F(ListsTest, FailuresAndClosedHandles) {
    EXPECT_NE(failure_of([&] { lists::query_list(handle, "{not json"); }).find("parse error"), std::string::npos);
    try {
        lists::query_list(handle, R"({"list":"products","limit":1e999})");
        ADD_FAILURE() << "a number past a double was read";
    } catch (const orvik_bridge::error::BridgeError& e) {
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.406] number overflow parsing '1e999'");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "escaped as " << e.what();
    }
    EXPECT_NE(failure_of([&] { lists::query_list(handle, R"({"list":"no_such_list"})"); }), "(answered)");

    auto closed = handle;
    ws::close_workspace_store(handle);
    handle = 0;
    EXPECT_EQ(failure_of([&] { lists::query_list(closed, request("list-3", 9)); }),
              "workspace " + std::to_string(closed) + " is not open");
    EXPECT_TRUE(lists::superseded(closed, "list-3", 8));
}

}  // namespace
