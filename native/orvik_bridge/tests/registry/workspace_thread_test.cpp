#include <gtest/gtest.h>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_bridge/registry/thread_name.hpp"
#include "registry/registry_async.hpp"

namespace {

using orvik_bridge::error::WorkspacePanic;
using orvik_bridge::registry::Registry;
using orvik_bridge::registry::WorkspaceThread;
namespace detail = orvik_bridge::registry::detail;
namespace registry = orvik_bridge::registry;

// Blocks the thread until released, so that later jobs queue up behind it.
struct Gate {
    std::promise<void> entered;
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
};

TEST(WorkspaceThread, RunsEveryJobOnOneNamedThread) {
    auto full = registry::on_workspace_thread([](Registry&) { return orvik_bridge::registry::current_thread_name(); });
    EXPECT_EQ(full, "orvik-workspace");
    auto os = registry::on_workspace_thread([](Registry&) {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        return std::string(name);
    });
    EXPECT_EQ(os, "orvik-workspace");
    EXPECT_EQ(orvik_bridge::registry::os_thread_name("orvik-workspace-watch-12"), "orvik-workspace");

    auto first = registry::on_workspace_thread([](Registry&) { return std::this_thread::get_id(); });
    auto second = registry::on_workspace_thread([](Registry&) { return std::this_thread::get_id(); });
    EXPECT_EQ(first, second);
    EXPECT_NE(first, std::this_thread::get_id());
}

TEST(WorkspaceThread, ConcurrentFirstCallsShareOneThread) {
    std::vector<std::thread::id> seen(8);
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        callers.emplace_back(
            [&, i] { seen[i] = registry::on_workspace_thread([](Registry&) { return std::this_thread::get_id(); }); });
    for (auto& caller : callers) caller.join();
    for (auto id : seen) EXPECT_EQ(id, seen.front());
}

TEST(WorkspaceThread, JobsRunInArrivalOrderNeverInterleaved) {
    WorkspaceThread thread;
    Gate gate;
    std::thread blocker([&] {
        detail::call_on(thread, [&](Registry&) {
            gate.entered.set_value();
            gate.opened.wait();
        });
    });
    gate.entered.get_future().wait();

    // Several threads send; each send is made under the lock, so the order of
    // the sent list is the order of arrival.
    std::mutex order_mutex;
    std::vector<int> sent, ran;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> next{0};
    std::promise<void> all_done;
    constexpr int kJobs = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
            for (int k = 0; k < kJobs / 4; ++k) {
                std::lock_guard lock(order_mutex);
                int i = next++;
                sent.push_back(i);
                thread.send([&, i](Registry&) {
                    if (running.fetch_add(1) != 0) overlapped = true;
                    ran.push_back(i);
                    running.fetch_sub(1);
                    if (ran.size() == kJobs) all_done.set_value();
                });
            }
        });
    }
    for (auto& sender : senders) sender.join();
    gate.open.set_value();
    blocker.join();
    all_done.get_future().wait();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(ran, sent);
}

TEST(WorkspaceThread, ThrowingJobRethrowsInCallerAndThreadLivesOn) {
    try {
        registry::on_workspace_thread([](Registry&) -> int { throw std::logic_error("deliberate failure in a job"); });
        FAIL() << "the job's exception did not reach the caller";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "deliberate failure in a job");
    }
    EXPECT_EQ(registry::on_workspace_thread([](Registry&) { return 7; }), 7);
}

TEST(WorkspaceThread, WaitingFromTheWorkspaceThreadIsRefused) {
    auto message = registry::on_workspace_thread([](Registry&) {
        try {
            registry::on_workspace_thread([](Registry&) { return 0; });
            return std::string("no refusal");
        } catch (const WorkspacePanic& panic) {
            return std::string(panic.what());
        }
    });
    EXPECT_EQ(message, orvik_bridge::error::kCalledFromWorkspaceThread);
}

TEST(WorkspaceThread, DeadLoopAnswersQueuedAndLaterCallers) {
    WorkspaceThread thread;
    Gate gate;
    std::thread blocker([&] {
        detail::call_on(thread, [&](Registry&) {
            gate.entered.set_value();
            gate.opened.wait();
        });
    });
    gate.entered.get_future().wait();
    thread.break_loop_for_testing();
    auto queued = std::async(std::launch::async, [&] { return detail::call_on(thread, [](Registry&) { return 1; }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open.set_value();
    blocker.join();

    try {
        queued.get();
        FAIL() << "a queued job ran after the loop died";
    } catch (const WorkspacePanic& panic) {
        EXPECT_STREQ(panic.what(), orvik_bridge::error::kThreadStoppedAnswering);
    }
    try {
        detail::call_on(thread, [](Registry&) { return 1; });
        FAIL() << "a later job was accepted by a dead loop";
    } catch (const WorkspacePanic& panic) {
        EXPECT_EQ(std::string(panic.what()).rfind(std::string(orvik_bridge::error::kThreadOutlivesProcess) + ": ", 0),
                  0u)
            << panic.what();
    }
    bool ran = false;
    EXPECT_FALSE(thread.post([&](Registry&) { ran = true; }));
    EXPECT_FALSE(ran);
}

namespace asio = boost::asio;

TEST(WorkspaceThreadAsync, OtherJobsRunWhileATaskWaits) {
    using namespace std::chrono_literals;
    std::atomic<bool> task_done{false};
    auto waiting = std::async(std::launch::async, [&] {
        return registry::on_workspace_thread_async([&](Registry&) -> asio::awaitable<int> {
            return [](std::atomic<bool>& done) -> asio::awaitable<int> {
                asio::steady_timer timer(co_await asio::this_coro::executor, 300ms);
                co_await timer.async_wait(asio::use_awaitable);
                done = true;
                co_return 5;
            }(task_done);
        });
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(registry::on_workspace_thread([](Registry&) { return 1; }), 1);
    EXPECT_FALSE(task_done.load()) << "the blocking job waited for the task";
    EXPECT_EQ(waiting.get(), 5);
}

TEST(WorkspaceThreadAsync, FailingTaskRethrowsInTheCaller) {
    try {
        registry::on_workspace_thread_async([](Registry&) -> asio::awaitable<void> {
            return []() -> asio::awaitable<void> {
                co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
                throw std::runtime_error("the task failed");
            }();
        });
        FAIL() << "no failure reached the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the task failed");
    }
    EXPECT_EQ(registry::on_workspace_thread([](Registry&) { return 2; }), 2);
}

TEST(WorkspaceThreadAsync, TaskDroppedWithTheLoopAnswersCancelled) {
    using namespace std::chrono_literals;
    WorkspaceThread thread;
    auto waiting = std::async(std::launch::async, [&] {
        return detail::call_async_on(thread, [](Registry&) -> asio::awaitable<int> {
            return []() -> asio::awaitable<int> {
                asio::steady_timer timer(co_await asio::this_coro::executor, 60s);
                co_await timer.async_wait(asio::use_awaitable);
                co_return 1;
            }();
        });
    });
    // The task is waiting once a later job has run.
    std::this_thread::sleep_for(20ms);
    detail::call_on(thread, [](Registry&) {});
    thread.break_loop_for_testing();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    try {
        waiting.get();
        FAIL() << "a cancelled task answered a value";
    } catch (const WorkspacePanic& panic) {
        EXPECT_STREQ(panic.what(), registry::detail::kAsyncCancelled);
    }
}

}  // namespace
