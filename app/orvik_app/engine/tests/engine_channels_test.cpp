#include "engine/method_channel.hpp"
#include "engine/ui_engine.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace orvik_app::engine;

namespace {

TEST(BinaryMessenger, AnswersThroughTheChannelsHandlerAndNotImplementedWithoutOne) {
    BinaryMessenger messenger;
    MethodChannel channel("orvik/test", messenger);
    EXPECT_TRUE(channel.invokeMethod("ping").isNotImplemented());

    QStringList calls;
    channel.setMethodCallHandler([&](const QString& method, const QVariant& arguments) {
        calls << method + ":" + arguments.toString();
        return method == "ping" ? MethodResult::success(42) : MethodResult::error("bad", "No such thing.");
    });
    const MethodResult pong = channel.invokeMethod("ping", "a");
    EXPECT_TRUE(pong.isSuccess());
    EXPECT_EQ(pong.value.toInt(), 42);
    const MethodResult refused = channel.invokeMethod("other");
    EXPECT_EQ(refused.kind, MethodResult::Kind::error);
    EXPECT_EQ(refused.errorMessage, "No such thing.");
    EXPECT_EQ(calls, QStringList({"ping:a", "other:"}));
    // Another channel on the same messenger is not answered by this handler.
    EXPECT_TRUE(messenger.invokeMethod("orvik/other", "ping").isNotImplemented());

    channel.setMethodCallHandler({});
    EXPECT_TRUE(channel.invokeMethod("ping").isNotImplemented());
}

// Restores the process-wide entry point.
class EngineViewTest : public ::testing::Test {
  protected:
    void TearDown() override { UiEngine::setDefaultEntryPoint({}); }
};

TEST_F(EngineViewTest, RunsTheEntryPointOnceAfterTheHostWiredItAndShowsItsRoot) {
    QStringList seen;
    UiEngine::setDefaultEntryPoint([&](UiEngine& engine) {
        // The host's channel is already there when the App starts.
        seen << (engine.messenger().hasHandler("host") ? "wired" : "bare");
        auto* root = new QLabel("root");
        root->setObjectName("test.root");
        engine.setRootView(root);
    });
    EngineView view;
    view.engine()->messenger().setMethodCallHandler(
        "host", [](const QString&, const QVariant&) { return MethodResult::success(); });
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }));
    QTest::qWait(10);
    EXPECT_EQ(seen, QStringList{"wired"});
    auto* root = view.findChild<QLabel*>("test.root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(view.engine()->rootView(), root);

    QPointer<QLabel> gone = root;
    view.engine()->shutDown();
    EXPECT_TRUE(view.engine()->isShutDown());
    EXPECT_FALSE(view.engine()->messenger().hasHandler("host"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }));
    // A shut-down engine takes no new root.
    view.engine()->setRootView(new QLabel("late", &view));
    EXPECT_EQ(view.engine()->rootView(), nullptr);
}

TEST_F(EngineViewTest, AnEngineShutDownBeforeItsFirstTurnRunsNothing) {
    int runs = 0;
    UiEngine::setDefaultEntryPoint([&](UiEngine&) { ++runs; });
    EngineView view;
    view.engine()->shutDown();
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}

}  // namespace
