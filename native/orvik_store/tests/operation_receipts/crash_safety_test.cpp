// A process killed in the middle of an operation must leave either the whole
// operation with its receipt or nothing: a child runs purchase returns in a
// loop against a workspace file until the parent kills it, then the parent
// reopens the file and checks every receipt against the rows.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "operation_receipts/purchase_return_rows.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/purchase_return.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"
#include "support/workspace_snapshot.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr double kPlenty = 1e6;

void seed_crash_workspace(const std::string& path) {
    auto store = Store::open(path, kCompany);
    seed_purchase_return_basics(*store);
    store->entity("purchase_orders").save(purchase_return_order("po-1", 10.0));
    auto lines = store->entity("purchase_order_lines");
    lines.save(purchase_return_line("la", "po-1", "p-1", kPlenty, 4, kPlenty));
    lines.save(purchase_return_line("lb", "po-1", "p-2", kPlenty, 8, kPlenty));
    auto movements = store->entity("stock_movements");
    movements.save(purchase_return_receipt("in-a", "p-1", kPlenty));
    movements.save(purchase_return_receipt("in-b", "p-2", kPlenty));
}

// Runs two-line returns, each in its own dispatcher transaction, until killed.
[[noreturn]] void crash_child_returns(const std::string& path, int round) {
    int code = 0;
    try {
        auto store = Store::open(path, kCompany);
        const json payload = {{"purchaseOrderId", "po-1"},
                              {"locationId", "loc-1"},
                              {"expectedReceived", json::object()},
                              {"lines", {{{"lineId", "la"}, {"quantity", 1}}, {{"lineId", "lb"}, {"quantity", 1}}}}};
        for (int n = 0;; ++n) {
            const std::string request = "k" + std::to_string(round) + "n" + std::to_string(n);
            dispatch(*store, [&](Store& s) {
                return execute_purchase_return(s, "u-owner", "dev-1", request, payload, command_context(request));
            });
        }
    } catch (...) {
        code = 3;
    }
    _exit(code);
}

struct CrashCheck {
    std::size_t receipts = 0;
    std::size_t movements = 0;
};

// Every receipt's rows are stored as it lists them, and every operation row
// belongs to a receipt.
CrashCheck check_crash_workspace(const std::string& path) {
    CrashCheck seen;
    auto store = Store::open(path, kCompany);
    auto integrity = store->connection().prepare("PRAGMA integrity_check");
    EXPECT_TRUE(integrity.step());
    EXPECT_EQ(integrity.column_text(0), "ok");

    std::set<std::string> listed;
    auto movements = store->entity("stock_movements");
    for (const auto& receipt : store->entity("backoffice_operation_receipts").all()) {
        ++seen.receipts;
        const json result = orvik_common::json::parse(receipt["result_json"].get<std::string>());
        EXPECT_EQ(result["writes"].size(), 2u) << receipt["id"];
        for (const auto& entry : result["writes"]) {
            const std::string id = entry["row"]["id"];
            EXPECT_EQ(movements.by_id(id), entry["row"]) << receipt["id"] << " " << id;
            listed.insert(id);
        }
    }
    for (const auto& movement : movements.all()) {
        const std::string id = movement["id"];
        if (id.rfind("cloud-unstock-", 0) != 0) continue;
        ++seen.movements;
        EXPECT_TRUE(listed.count(id)) << id << " has no receipt";
    }
    EXPECT_EQ(seen.movements, listed.size());
    return seen;
}

TEST(CrashSafetyTest, AKilledProcessLeavesWholeOperationsWithTheirReceiptsOrNothing) {
    TempDir dir;
    const std::string path = dir.file("workspace.sqlite");
    seed_crash_workspace(path);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause_ms(60, 400);
    CrashCheck last;
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) crash_child_returns(path, round);
        const int pause = pause_ms(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child only ever stops by the kill; an exit means it failed on its own.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << " child exited with " << status;
        SCOPED_TRACE("round " + std::to_string(round) + " killed after " + std::to_string(pause) + " ms");
        last = check_crash_workspace(path);
    }
    ::testing::Test::RecordProperty("receipts", static_cast<int>(last.receipts));
    // The rounds must have done work for the checks to mean anything.
    EXPECT_GT(last.receipts, 0u);
    EXPECT_EQ(last.movements, 2 * last.receipts);
}

}  // namespace
