#include "engine/multi_window.hpp"
#include "engine/ui_engine.hpp"
#include "generated_plugins.hpp"
#include "main_window.hpp"
#include "orvik_ui/window_frame/window_channel.hpp"
#include "window_channels.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using orvik_app::engine::MultiWindow;
using orvik_runner::MainWindow;

namespace {

TEST(MainWindowSize, ATooSmallFrameGetsTheFallbackSizeCentredAndALargeEnoughOneStays) {
    struct Case {
        QRect frame;
        bool replaced;
    };
    const Case cases[] = {
        {QRect(10, 20, 900, 700), true},    // too narrow
        {QRect(10, 20, 1400, 600), true},   // too low
        {QRect(10, 20, 960, 640), false},   // exactly the minimum
        {QRect(30, 40, 1500, 900), false},  // larger both ways
    };
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const Case& c : cases) {
        MainWindow window(c.frame);
        SCOPED_TRACE(c.frame.width());
        EXPECT_EQ(window.minimumSize(), QSize(960, 640));
        if (c.replaced) {
            EXPECT_EQ(window.size(), QSize(1280, 860));
            EXPECT_LE((window.geometry().center() - screenCentre).manhattanLength(), 2);
        } else {
            EXPECT_EQ(window.geometry(), c.frame);
        }
    }
}

TEST(MainWindowSetup, RegistersThePluginsThatHaveACounterpartInOrder) {
    MainWindow window;
    const auto& plugins = orvik_runner::platformPlugins();
    ASSERT_EQ(plugins.size(), 20u);
    QStringList expected;
    QStringList missing;
    for (const auto& plugin : plugins) (plugin.counterpart.isEmpty() ? missing : expected) << plugin.className;
    EXPECT_EQ(window.engineView()->engine()->plugins().classNames(), expected);
    // Kinds a Linux desktop has no counterpart for are left out, never registered as fakes.
    EXPECT_TRUE(missing.contains("SignInWithApplePlugin"));
    EXPECT_TRUE(missing.contains("FirebaseCorePlugin"));
    EXPECT_EQ(expected.first(), "AudioPlaybackPlugin");
    EXPECT_EQ(expected.last(), "WindowManagerPlugin");
}

TEST(WindowChannel, ToggleZoomMaximisesThenRestoresAndUnknownMethodsAreNotImplemented) {
    MainWindow window(QRect(0, 0, 1000, 700));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The App's drag strips reach the window through the kit's channel.
    EXPECT_EQ(orvik_ui::window_frame::OrvikWindowChannel::instance().window(), window.windowHandle());
    auto& messenger = window.engineView()->engine()->messenger();

    // The offscreen platform does not put a restored window back to its earlier size (a desktop
    // window manager does), so the state is what is checked here.
    EXPECT_TRUE(messenger.invokeMethod(orvik_runner::kWindowChannel, "toggleZoom").isSuccess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    EXPECT_TRUE(messenger.invokeMethod(orvik_runner::kWindowChannel, "toggleZoom").isSuccess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    const QSize before = window.size();

    EXPECT_TRUE(messenger.invokeMethod(orvik_runner::kWindowChannel, "startDrag").isSuccess());
    EXPECT_TRUE(messenger.invokeMethod(orvik_runner::kWindowChannel, "minimize").isNotImplemented());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.size(), before);
}

TEST(WindowChannel, CallsAfterTheWindowIsGoneStillAnswerSuccess) {
    auto* window = new MainWindow;
    auto engine = window->engineView()->engine();
    delete window;
    EXPECT_TRUE(engine->messenger().invokeMethod(orvik_runner::kWindowChannel, "toggleZoom").isSuccess());
    EXPECT_TRUE(engine->messenger().invokeMethod(orvik_runner::kWindowChannel, "startDrag").isSuccess());
}

TEST(SecondaryWindows, EachGetsItsOwnChannelAndDestroyClosesOnlyThatWindow) {
    MainWindow window;
    MultiWindow& windows = MultiWindow::instance();
    const int first = windows.createWindow("{\"display\":1}");
    const int second = windows.createWindow("{\"display\":2}");
    QPointer<QWidget> firstWindow = windows.window(first);
    QPointer<QWidget> secondWindow = windows.window(second);
    auto firstEngine = windows.view(first)->engine();
    auto secondEngine = windows.view(second)->engine();
    EXPECT_EQ(firstEngine->windowArguments(), QStringList({"multi_window", QString::number(first), "{\"display\":1}"}));
    EXPECT_EQ(firstEngine->plugins().classNames(), window.engineView()->engine()->plugins().classNames());
    ASSERT_TRUE(firstEngine->messenger().hasHandler(orvik_runner::kCustomerDisplayChannel));
    ASSERT_TRUE(secondEngine->messenger().hasHandler(orvik_runner::kCustomerDisplayChannel));

    EXPECT_TRUE(
        firstEngine->messenger().invokeMethod(orvik_runner::kCustomerDisplayChannel, "ping").isNotImplemented());
    // The answer comes before the window closes.
    EXPECT_TRUE(firstEngine->messenger().invokeMethod(orvik_runner::kCustomerDisplayChannel, "destroy").isSuccess());
    EXPECT_TRUE(firstWindow && firstWindow->isVisible());
    EXPECT_FALSE(firstEngine->isShutDown());
    // Released when closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstWindow.isNull(); }));
    EXPECT_TRUE(firstEngine->isShutDown());
    EXPECT_TRUE(secondWindow && secondWindow->isVisible());
    EXPECT_FALSE(secondEngine->isShutDown());

    // Once the view is gone the App falls back to closing the window itself.
    delete windows.view(second);
    EXPECT_TRUE(
        secondEngine->messenger().invokeMethod(orvik_runner::kCustomerDisplayChannel, "destroy").isNotImplemented());
    windows.closeWindow(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondWindow.isNull(); }));
}

}  // namespace
