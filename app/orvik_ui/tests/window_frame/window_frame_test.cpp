#include "orvik_ui/shell/chrome_bar.hpp"
#include "window_frame/caption_area.hpp"
#include "window_frame/caption_registry.hpp"
#include "window_frame/drag_area.hpp"
#include "orvik_ui/window_frame/window_channel.hpp"
#include "orvik_ui/window_frame/window_controls.hpp"
#include "window_frame/window_frame.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::window_frame;

namespace {

struct RecordingControls : OrvikWindowControls {
    std::vector<QString> calls;
    void startDrag() override { calls.push_back("drag"); }
    void toggleMaximize() override { calls.push_back("maximize"); }
    void showSystemMenu() override { calls.push_back("menu"); }
};

void frameDrag(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(w, QPoint(60, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, 5));
}

TEST(WindowFrameTest, StripWithoutCaptionBarAndItsGestures) {
    RecordingControls controls;
    auto* app = new QLabel("app");
    OrvikWindowFrame frame(&controls, app);
    showWidgetAt(&frame, 1000, 600);
    EXPECT_EQ(app->geometry(), QRect(0, 32, 1000, 568));
    EXPECT_EQ(frame.strip()->geometry(), QRect(0, 0, 1000, 32));
    EXPECT_EQ(frame.captionButtons()->geometry(), QRect(1000 - 138, 0, 138, 32));
    EXPECT_EQ(OrvikWindowFrame::controlsOf(app), &controls);

    frameDrag(frame.strip());
    QTest::mouseDClick(frame.strip(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(frame.strip(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(controls.calls, (std::vector<QString>{"drag", "maximize", "menu"}));
    QTest::mouseClick(frame.findChild<QWidget*>("window.maximize"), Qt::LeftButton);
    EXPECT_EQ(controls.calls.back(), "maximize");
}

TEST(WindowFrameTest, CaptionAreasTakeOverAndGiveBack) {
    RecordingControls controls;
    auto* column = new QWidget;
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(0, 0, 0, 0);
    auto* chromeBar = new OrvikWindowCaptionArea(48, new QLabel("chrome"));
    l->addWidget(chromeBar);
    l->addStretch(1);
    OrvikWindowFrame frame(&controls, column);
    showWidgetAt(&frame, 1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(frame.registry()->count(), 1);
    EXPECT_EQ(column->geometry(), QRect(0, 0, 1000, 600)) << "the strip vanishes";
    EXPECT_FALSE(frame.strip()->isVisible());
    EXPECT_EQ(frame.captionButtons()->geometry(), QRect(862, 0, 138, 48));

    QSignalSpy spy(frame.registry(), &OrvikCaptionRegistry::changed);
    auto* till = new OrvikWindowCaptionArea(44, new QLabel("till"));
    l->addWidget(till);
    QApplication::processEvents();
    EXPECT_EQ(frame.captionButtons()->height(), 44) << "the area registered last";
    chromeBar->setCaptionHeight(56);
    EXPECT_EQ(frame.captionButtons()->height(), 44);
    delete till;
    EXPECT_EQ(frame.captionButtons()->height(), 56) << "back to the chrome bar, at its new height";
    EXPECT_EQ(spy.count(), 3);
    delete chromeBar;
    EXPECT_EQ(frame.captionButtons()->height(), 32);
    EXPECT_TRUE(frame.strip()->isVisible());

    OrvikWindowCaptionArea loose(48, new QLabel("x"));
    showWidgetAt(&loose, 300);
    EXPECT_EQ(loose.registry(), nullptr) << "outside a frame it registers nowhere";
}

TEST(WindowFrameTest, DragAreaWithoutControlsUsesTheWindowChannel) {
    auto& channel = OrvikWindowChannel::instance();
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* area = new OrvikWindowDragArea(new QLabel("title"));
    l->addWidget(area);
    showWidgetAt(&window, 400, 100);
    channel.setWindow(window.windowHandle());
    frameDrag(area);
    EXPECT_EQ(channel.lastMethod(), "startDrag");
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(channel.lastMethod(), "toggleZoom");
    EXPECT_TRUE(window.windowHandle()->windowStates() & Qt::WindowMaximized);
    channel.invoke("toggleZoom");
    EXPECT_FALSE(window.windowHandle()->windowStates() & Qt::WindowMaximized);
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(channel.lastMethod(), "toggleZoom") << "no system menu without controls";
    EXPECT_EQ(channel.invoke("close"), QString("not implemented"));
    EXPECT_FALSE(channel.invoke("startDrag").has_value());
    channel.setWindow(nullptr);

    EXPECT_EQ(windowControlsProvider(), nullptr) << "none by default";
    RecordingControls controls;
    setWindowControlsProvider(&controls);
    EXPECT_EQ(windowControlsProvider(), &controls);
    setWindowControlsProvider(nullptr);
}

TEST(WindowFrameTest, ChromeBarKeepsRoomForCaptionButtons) {
    RecordingControls controls;
    auto* bar = new orvik_ui::shell::OrvikChromeBar({.title = "Stock"});
    OrvikWindowFrame frame(&controls, bar);
    showWidgetAt(&frame, 1000, 48);
    QApplication::processEvents();
    EXPECT_EQ(frame.registry()->count(), 1) << "the wide chrome bar is a caption area";
    EXPECT_EQ(frame.captionButtons()->height(), 48);
    const QWidget* more = bar->findChild<QWidget*>("chrome.more");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->mapTo(bar, QPoint(more->width(), 0)).x(), 1000 - 154) << "154 kept for the buttons";

    orvik_ui::shell::OrvikChromeBar bare({.title = "Stock"});
    showWidgetAt(&bare, 1000, 48);
    const QWidget* bareMore = bare.findChild<QWidget*>("chrome.more");
    EXPECT_EQ(bareMore->mapTo(&bare, QPoint(bareMore->width(), 0)).x(), 1000 - 16);
}

TEST(DesignKitGallery, WindowFrame) {
    static RecordingControls controls;
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "window-frame",
            [] {
                auto* frame = new OrvikWindowFrame(&controls, new QLabel("App"));
                frame->setFixedHeight(120);
                return frame;
            },
            600, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
