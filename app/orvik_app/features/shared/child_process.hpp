#pragma once
// Runs a program as a child process with its arguments as a list (never through a shell), and
// waits for its end without blocking the event loop.

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace orvik_app::shared {

struct ProcessOutcome {
    bool started = false;
    QString startError;  // the system's message when it could not start
    int exitCode = -1;
    QString errorOutput;  // what it wrote to its error output
};

class ChildProcessRunner {
  public:
    virtual ~ChildProcessRunner() = default;
    virtual QCoro::Task<ProcessOutcome> run(QString program, QStringList arguments) = 0;
};

// QProcess underneath.
class SystemProcessRunner : public ChildProcessRunner {
  public:
    QCoro::Task<ProcessOutcome> run(QString program, QStringList arguments) override;
};

}  // namespace orvik_app::shared
