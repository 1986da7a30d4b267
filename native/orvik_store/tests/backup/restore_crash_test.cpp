// A process killed in the middle of a restore must leave either the whole old
// workspace or the whole restored one: a child restores two archives in turn
// into a workspace file until the parent kills it, then the parent reopens
// the file and checks that every table belongs to one state.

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

#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/store.hpp"
#include "support/workspace_snapshot.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;

constexpr int kCrashRows = 1500;

// A dump whose products, customers and order lines all carry the tag.
Bytes crash_archive(const std::string& tag) {
    json products = json::array();
    json customers = json::array();
    json orders = json::array();
    for (int n = 0; n < kCrashRows; ++n) {
        const std::string id = tag + "-" + std::to_string(n);
        products.push_back({{"id", "p-" + id}, {"sku", "s-" + id}, {"name", "Product " + id}});
        customers.push_back({{"id", "c-" + id}, {"name", "Customer " + id}, {"paymentTermsDays", 0}});
        if (n % 10 == 0) {
            orders.push_back({{"id", "so-" + id},
                              {"number", "SO-" + id},
                              {"customerId", "c-" + id},
                              {"lines", json::array({json{{"id", "l1-" + id}}, json{{"id", "l2-" + id}}})}});
        }
    }
    OqzWriteInput input;
    input.created_at = "2026-01-01T00:00:00Z";
    input.dataset = {{"products", products},
                     {"customers", customers},
                     {"salesOrders", orders},
                     {"settings", {{"companyName", "Company " + tag}}}};
    return write_oqz_backup(input);
}

// Restores the two archives in turn until killed, writing one byte to the
// pipe after each restore returns.
[[noreturn]] void crash_child_restores(const std::string& path, const Bytes& first, const Bytes& second, int done) {
    int code = 0;
    try {
        auto store = Store::open(path, kDumpCompany);
        for (int n = 0;; ++n) {
            WorkspaceBackup(*store).restore_bytes(n % 2 == 0 ? first : second);
            if (write(done, "x", 1) != 1) code = 4;
        }
    } catch (...) {
        code = 3;
    }
    _exit(code);
}

// The tags of the ids in a table, from "<prefix><tag>-<n>".
std::set<std::string> crash_tags(Store& store, const std::string& table, std::size_t prefix, std::size_t* rows) {
    std::set<std::string> tags;
    auto statement = store.connection().prepare("SELECT id FROM " + table);
    *rows = 0;
    while (statement.step()) {
        const std::string id = statement.column_text(0);
        tags.insert(id.substr(prefix, id.find('-', prefix) - prefix));
        ++*rows;
    }
    return tags;
}

// "old", "a" or "b": the one state every table shows.
std::string crash_state(const std::string& path) {
    auto store = Store::open(path, kDumpCompany);
    auto integrity = store->connection().prepare("PRAGMA integrity_check");
    EXPECT_TRUE(integrity.step());
    EXPECT_EQ(integrity.column_text(0), "ok");

    const struct {
        const char* table;
        std::size_t prefix;
        std::size_t rows;
    } tables[] = {{"products", 2, kCrashRows},
                  {"customers", 2, kCrashRows},
                  {"sales_orders", 3, kCrashRows / 10},
                  {"sales_order_lines", 3, kCrashRows / 5}};
    std::set<std::string> seen;
    for (const auto& t : tables) {
        std::size_t rows = 0;
        const auto tags = crash_tags(*store, t.table, t.prefix, &rows);
        EXPECT_EQ(tags.size(), 1u) << t.table;
        if (tags.size() != 1) continue;
        seen.insert(*tags.begin());
        EXPECT_EQ(rows, *tags.begin() == "old" ? 1 : t.rows) << t.table;
    }
    EXPECT_EQ(seen.size(), 1u);
    if (seen.size() != 1) return "mixed";
    auto name = store->connection().prepare("SELECT company_name FROM company_settings");
    const std::string state = *seen.begin();
    EXPECT_TRUE(name.step());
    EXPECT_EQ(name.column_text(0), state == "old" ? "Old Co" : "Company " + state);
    return state;
}

TEST(RestoreCrashTest, AKilledRestoreLeavesTheOldWorkspaceOrTheWholeRestoredOne) {
    orvik_store::test_support::TempDir dir;
    const std::string path = dir.file("workspace.sqlite");
    {
        auto store = Store::open(path, kDumpCompany);
        store->entity("products").upsert(filled_row(schema_table("products"), "p-old-1"));
        store->entity("customers").upsert(filled_row(schema_table("customers"), "c-old-1"));
        store->entity("sales_orders").upsert(filled_row(schema_table("sales_orders"), "so-old-1"));
        json line = filled_row(schema_table("sales_order_lines"), "l1-old-1", "so-old-1");
        store->entity("sales_order_lines").upsert(line);
        json settings = filled_row(schema_table("company_settings"), "settings-1");
        settings["company_name"] = "Old Co";
        store->entity("company_settings").upsert(settings);
    }
    ASSERT_EQ(crash_state(path), "old");
    const Bytes first = crash_archive("a");
    const Bytes second = crash_archive("b");
    // Kills come at most one restore's time after a restore returned.
    const auto start = std::chrono::steady_clock::now();
    WorkspaceBackup(*Store::open(dir.file("timing.sqlite"), kDumpCompany)).restore_bytes(first);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ::testing::Test::RecordProperty("restore_ms", static_cast<int>(took.count()));

    std::mt19937 random(std::random_device{}());
    std::string state = "old";
    std::set<std::string> states;
    for (int round = 0; round < 6; ++round) {
        // Rounds start with either archive; the child restores them in turn.
        const std::string order[2] = {round % 2 == 0 ? "a" : "b", round % 2 == 0 ? "b" : "a"};
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(done[0]);
            crash_child_restores(path, order[0] == "a" ? first : second, order[0] == "a" ? second : first, done[1]);
        }
        close(done[1]);
        // Let 0, 1 or 2 restores finish, then kill somewhere inside the next one.
        const int wanted = round % 3;
        char byte = 0;
        for (int n = 0; n < wanted; ++n) ASSERT_EQ(read(done[0], &byte, 1), 1) << "round " << round;
        const int pause = std::uniform_int_distribution<int>(0, static_cast<int>(took.count()))(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child only ever stops by the kill; an exit means a restore failed.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << " child exited with " << status;
        int finished = wanted;
        while (read(done[0], &byte, 1) == 1) ++finished;
        close(done[0]);

        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(finished) +
                     " restores returned, killed " + std::to_string(pause) + " ms after the last wait");
        // The last returned restore is in the file, or the next one committed
        // just before the kill.
        const std::string returned = finished == 0 ? state : order[(finished - 1) % 2];
        const std::string next = order[finished % 2];
        const std::string seen = crash_state(path);
        EXPECT_TRUE(seen == returned || seen == next) << seen << " is neither " << returned << " nor " << next;
        states.insert(seen);
        state = seen;
    }
    EXPECT_TRUE(states.contains("a") && states.contains("b"));
}

}  // namespace
