#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/error/bridge_error.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
using Clock = std::chrono::steady_clock;
using bridge_test::category_row;

struct Window {
    Clock::time_point from, to;
    bool overlaps(const Window& other) const { return from <= other.to && other.from <= to; }
};

// What the callers were told, per workspace.
struct Ledger {
    std::mutex mutex;
    // Row id -> when its save was sent and answered; only successful saves.
    std::map<std::string, Window> saved;
    // Rows an App transaction's owner wrote before it committed / rolled back.
    std::set<std::string> committed_in_transaction;
    std::set<std::string> rolled_back_in_transaction;
    // From begin sent to rollback answered: other callers' writes may vanish then.
    std::vector<Window> rollbacks;
};

// Counts what a watch receives and notes when its stream ends.
struct CountingStream final : ws::TableStream {
    explicit CountingStream(std::shared_ptr<std::atomic<int>> events, std::shared_ptr<std::atomic<bool>> ended)
        : events_(std::move(events)), ended_(std::move(ended)) {}
    ~CountingStream() override { *ended_ = true; }
    bool post(const ws::TableChanged&) override {
        *events_ += 1;
        return true;
    }
    std::shared_ptr<std::atomic<int>> events_;
    std::shared_ptr<std::atomic<bool>> ended_;
};

TEST(WorkspaceStress, MixedCallersOnThreeWorkspacesAgreeWithWhatTheyWereTold) {
    constexpr int kThreads = 8;
    constexpr auto kRunFor = std::chrono::seconds(2);
    std::vector<ws::Handle> handles;
    for (int i = 0; i < 3; ++i) handles.push_back(ws::open_memory_workspace_store(bridge_test::kCompany));
    std::vector<Ledger> ledgers(handles.size());
    std::vector<std::shared_ptr<std::atomic<int>>> watched;
    std::vector<std::shared_ptr<std::atomic<bool>>> ended;
    for (auto handle : handles) {
        watched.push_back(std::make_shared<std::atomic<int>>(0));
        ended.push_back(std::make_shared<std::atomic<bool>>(false));
        ws::watch_tables(std::make_shared<CountingStream>(watched.back(), ended.back()), handle);
    }
    std::atomic<long> answers{0}, calls{0};
    const auto stop_at = Clock::now() + kRunFor;

    auto caller = [&](int me) {
        std::mt19937 random(1234 + me);
        int serial = 0;
        while (Clock::now() < stop_at) {
            std::size_t w = random() % handles.size();
            ws::Handle handle = handles[w];
            Ledger& ledger = ledgers[w];
            std::string id = "t" + std::to_string(me) + "-" + std::to_string(serial++);
            int kind = static_cast<int>(random() % 10);
            calls += 1;
            if (kind < 4) {
                auto rows = nlohmann::json::parse(ws::read_all(handle, "product_categories"));
                EXPECT_TRUE(rows.is_array());
            } else if (kind < 8) {
                Window window{Clock::now(), {}};
                ws::save_row(handle, "product_categories", category_row(id, "plain"), ws::kBusinessData);
                window.to = Clock::now();
                std::lock_guard lock(ledger.mutex);
                ledger.saved[id] = window;
            } else {
                Window window{Clock::now(), {}};
                std::uint64_t token = 0;
                try {
                    token = ws::begin_transaction(handle);
                } catch (const orvik_bridge::error::BridgeError&) {
                    answers += 1;  // another caller's transaction is open: a refusal is an answer
                    continue;
                }
                std::vector<std::string> mine = {id + "a", id + "b"};
                for (const auto& row : mine)
                    ws::save_row(handle, "product_categories", category_row(row, "txn"), ws::kBusinessData);
                bool commit = random() % 2 == 0;
                if (commit)
                    ws::commit_transaction(handle, token);
                else
                    ws::rollback_transaction(handle, token);
                window.to = Clock::now();
                std::lock_guard lock(ledger.mutex);
                for (const auto& row : mine)
                    (commit ? ledger.committed_in_transaction : ledger.rolled_back_in_transaction).insert(row);
                if (!commit) ledger.rollbacks.push_back(window);
            }
            answers += 1;
        }
    };

    std::vector<std::future<void>> callers;
    for (int t = 0; t < kThreads; ++t) callers.push_back(std::async(std::launch::async, caller, t));
    for (auto& running : callers) {
        if (running.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "a caller is still waiting for its answer: deadlock";
            std::quick_exit(1);
        }
        running.get();
    }
    EXPECT_EQ(answers.load(), calls.load());
    EXPECT_GT(calls.load(), 100);

    std::size_t strictly_checked = 0, rollbacks = 0, commits = 0;
    for (std::size_t w = 0; w < handles.size(); ++w) {
        Ledger& ledger = ledgers[w];
        rollbacks += ledger.rollbacks.size();
        commits += ledger.committed_in_transaction.size();
        std::set<std::string> stored;
        for (const auto& row : nlohmann::json::parse(ws::read_all(handles[w], "product_categories")))
            stored.insert(row["id"].get<std::string>());
        for (const auto& id : ledger.committed_in_transaction) EXPECT_TRUE(stored.count(id)) << id;
        for (const auto& id : ledger.rolled_back_in_transaction) EXPECT_FALSE(stored.count(id)) << id;
        for (const auto& [id, window] : ledger.saved) {
            bool may_vanish = false;
            for (const auto& rollback : ledger.rollbacks) may_vanish = may_vanish || rollback.overlaps(window);
            if (may_vanish) continue;
            strictly_checked += 1;
            EXPECT_TRUE(stored.count(id)) << id;
        }
        for (const auto& id : stored) {
            bool told = ledger.saved.count(id) || ledger.committed_in_transaction.count(id);
            EXPECT_TRUE(told) << "a row nobody was told about: " << id;
        }
        EXPECT_FALSE(ws::in_transaction(handles[w]));
        ws::close_workspace_store(handles[w]);
        // The registration event plus at least one announcement of the run.
        EXPECT_GE(watched[w]->load(), 2);
    }
    for (auto& flag : ended) {
        auto give_up = Clock::now() + std::chrono::seconds(2);
        while (!flag->load() && Clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(flag->load()) << "a watch outlived its closed workspace";
    }
    // The run must have exercised every path, not only the easy ones.
    EXPECT_GT(strictly_checked, 50u);
    EXPECT_GT(rollbacks, 0u);
    EXPECT_GT(commits, 0u);
    std::cout << calls.load() << " calls, " << strictly_checked << " plain saves checked, " << rollbacks
              << " rollbacks, " << commits << " rows committed in App transactions\n";
}

}  // namespace
