#include "features/shared/child_process.hpp"

#include <QCoroProcess>
#include <QProcess>

#include <memory>

namespace orvik_app::shared {

QCoro::Task<ProcessOutcome> SystemProcessRunner::run(QString program, QStringList arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    ProcessOutcome outcome;
    process->start();
    // Starting (or failing to) takes a moment at most; the end is awaited without blocking.
    outcome.started = process->waitForStarted(5000);
    if (!outcome.started) {
        outcome.startError = process->errorString();
        co_return outcome;
    }
    auto finishing = qCoro(*process).waitForFinished(-1);
    co_await finishing;
    outcome.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    outcome.errorOutput = QString::fromLocal8Bit(process->readAllStandardError());
    co_return outcome;
}

}  // namespace orvik_app::shared
