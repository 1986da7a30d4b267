#include "features/shared/system_browser_launcher.hpp"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace orvik_app::shared {

BrowserOpenCommand browserOpenCommand(const QString& address) {
#if defined(Q_OS_MACOS)
    return {QStringLiteral("/usr/bin/open"), {address}};
#elif defined(Q_OS_UNIX)
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return {program.isEmpty() ? QStringLiteral("xdg-open") : program, {address}};
#else
    return {QString(), {address}};
#endif
}

SystemBrowserLauncher::SystemBrowserLauncher(ChildProcessRunner* runner) : runner_(runner) {}

QCoro::Task<void> SystemBrowserLauncher::open(QString address) {
    const BrowserOpenCommand command = browserOpenCommand(address);
    if (command.program.isEmpty()) {
        // No open program on this platform: the desktop's own handler.
        if (!QDesktopServices::openUrl(QUrl(address)))
            throw DesktopConnectException(QStringLiteral("Could not open Orvik Cloud in the browser."));
        co_return;
    }
    static SystemProcessRunner systemRunner;
    ChildProcessRunner* runner = runner_ ? runner_ : &systemRunner;
    auto running = runner->run(command.program, command.arguments);
    const ProcessOutcome outcome = co_await running;
    if (!outcome.started)
        throw DesktopConnectException(QStringLiteral("Could not open Orvik Cloud in the browser (") + command.program +
                                      QStringLiteral("): ") + outcome.startError);
    if (outcome.exitCode == 0) co_return;
    const QString said = outcome.errorOutput.trimmed();
    throw DesktopConnectException(said.isEmpty() ? QStringLiteral("Could not open Orvik Cloud in the browser.") : said);
}

}  // namespace orvik_app::shared
