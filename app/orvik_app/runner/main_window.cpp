#include "main_window.hpp"

#include "engine/multi_window.hpp"
#include "engine/ui_engine.hpp"
#include "generated_plugins.hpp"
#include "window_channels.hpp"

#include "main/orvik_app_root.hpp"
#include "orvik_ui/window_frame/window_channel.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace orvik_runner {

using orvik_app::engine::EngineView;

MainWindow::MainWindow(const QRect& initialFrame, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("orvik.mainWindow"));
    setWindowTitle(QString::fromLatin1(orvik_app::main::OrvikApp::kTitle));
    setGeometry(initialFrame);
    view_ = new EngineView({}, this);
    const QRect remembered = geometry();
    setCentralWidget(view_);
    setGeometry(remembered);
    // Qt grows a smaller window to its minimum at once, so the check reads the frame it opened with.
    setMinimumSize(kMinimumSize);
    if (remembered.width() < kMinimumSize.width() || remembered.height() < kMinimumSize.height()) {
        resize(kFallbackSize);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), kFallbackSize);
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // The Linux window keeps the desktop's own title bar: no full-size content or toolbar.
    installWindowChannel(view_->engine()->messenger(), this);
    registerGeneratedPlugins(view_->engine()->plugins());
    orvik_app::engine::MultiWindow::instance().setOnWindowCreated(onSecondaryWindowCreated);
    connect(view_->engine().get(), &orvik_app::engine::UiEngine::rootViewChanged, this, &MainWindow::watchRoot);
}

QRect MainWindow::defaultFrame() {
    QRect frame(QPoint(0, 0), kFallbackSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) frame.moveCenter(screen->availableGeometry().center());
    return frame;
}

void MainWindow::watchRoot(QWidget* root) {
    if (root && !framePainted_) root->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !framePainted_) {
        framePainted_ = true;
        watched->removeEventFilter(this);
        // The filter runs before the paint: the frame is on screen one turn later.
        QTimer::singleShot(0, this, &MainWindow::firstFramePainted);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    orvik_ui::window_frame::OrvikWindowChannel::instance().setWindow(windowHandle());
}

void onSecondaryWindowCreated(EngineView& view) {
    registerGeneratedPlugins(view.engine()->plugins());
    if (QWidget* window = view.window(); window && window != &view) window->setAttribute(Qt::WA_DeleteOnClose);
    installCustomerDisplayChannel(view);
}

}  // namespace orvik_runner
