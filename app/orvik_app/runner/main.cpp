// The `orvik` executable: the Qt application, the main window and the App's engine in it.

#include "main_window.hpp"

#include "engine/ui_engine.hpp"
#include "main/startup.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop reads the byte and quits.
    [[maybe_unused]] const auto written = ::write(quitSignalPipe[0], &byte, 1);
}

// SIGTERM and SIGINT end the event loop like closing the window does, so the process exits
// normally with its windows and engines torn down.
void quitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(quitSignalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(quitSignalPipe[1], &byte, 1);
        app.quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvik"));
    QApplication::setQuitOnLastWindowClosed(true);
    quitOnTerminationSignals(app);

    orvik_app::engine::UiEngine::setDefaultEntryPoint(orvik_app::main::runMainInEngine);
    orvik_runner::MainWindow window;
    QObject::connect(&window, &orvik_runner::MainWindow::firstFramePainted, [&sinceStart] {
        std::printf("orvik: first frame painted after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        std::fflush(stdout);
    });
    window.show();
    return app.exec();
}
