#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <stdexcept>
#include <string>

namespace {

using orvik_native::bridge::onBridge;
using orvik_native::bridge::waitForTask;

QCoro::Task<std::string> threadsOfOneCall(QThread** workerThread) {
    std::string answer = co_await onBridge([workerThread]() {
        *workerThread = QThread::currentThread();
        return std::string("answered");
    });
    // The coroutine continues where it was awaited: the application's thread.
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    co_return answer;
}

TEST(BridgeCallTest, WorkRunsOffTheEventLoopAndTheAnswerReturnsToIt) {
    QThread* worker = nullptr;
    EXPECT_EQ(waitForTask(threadsOfOneCall(&worker)), "answered");
    ASSERT_NE(worker, nullptr);
    EXPECT_NE(worker, QCoreApplication::instance()->thread());
}

QCoro::Task<void> failing() {
    co_await onBridge([]() -> int { throw std::invalid_argument("workspace 7 is not open"); });
}

TEST(BridgeCallTest, AFailureReachesTheAwaiterAsTheCalleesOwnException) {
    try {
        waitForTask(failing());
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "workspace 7 is not open");
    }
}

QCoro::Task<void> blockedCall(std::shared_future<void> release) {
    co_await onBridge([release]() { release.wait(); });
}

TEST(BridgeCallTest, TheEventLoopKeepsTurningWhileTheWorkBlocks) {
    std::promise<void> gate;
    std::shared_future<void> release = gate.get_future().share();
    std::atomic<int> ticks{0};
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        // Ten turns of the loop while the call is still blocked, then let it go.
        if (++ticks == 10) gate.set_value();
    });
    timer.start(1);
    waitForTask(blockedCall(release));
    EXPECT_GE(ticks.load(), 10);
}

}  // namespace
