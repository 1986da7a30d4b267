#pragma once
// Opens an address in the system's default handler (the browser for web addresses, the messages
// app for "sms:"). Features hold a BrowserLauncher so that another can take its place.

#include "features/shared/child_process.hpp"

#include <QCoroTask>
#include <QString>

#include <stdexcept>

namespace orvik_app::shared {

// A failure to reach the browser, with the sentence to show the user.
class DesktopConnectException : public std::runtime_error {
  public:
    explicit DesktopConnectException(const QString& userMessage)
        : std::runtime_error(userMessage.toStdString()), userMessage_(userMessage) {}
    const QString& userMessage() const { return userMessage_; }

  private:
    QString userMessage_;
};

class BrowserLauncher {
  public:
    virtual ~BrowserLauncher() = default;
    // Done when the open program ended well; DesktopConnectException otherwise.
    virtual QCoro::Task<void> open(QString address) = 0;
};

struct BrowserOpenCommand {
    QString program;  // empty: this platform has no open program
    QStringList arguments;
};
// "/usr/bin/open" on macOS, "xdg-open" elsewhere on Unix, the address as the one argument.
BrowserOpenCommand browserOpenCommand(const QString& address);

class SystemBrowserLauncher : public BrowserLauncher {
  public:
    // Runs through the given runner (the system's when none is given).
    explicit SystemBrowserLauncher(ChildProcessRunner* runner = nullptr);
    QCoro::Task<void> open(QString address) override;

  private:
    ChildProcessRunner* runner_;
};

}  // namespace orvik_app::shared
