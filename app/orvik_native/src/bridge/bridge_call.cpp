#include "orvik_native/bridge/bridge_call.hpp"

#include <QCoreApplication>

#include "orvik_bridge/registry/worker_pool.hpp"

namespace orvik_native::bridge {

void runOnWorker(std::function<void()> task) { orvik_bridge::registry::run_on_worker(std::move(task)); }

QObject* answerContext() { return QCoreApplication::instance(); }

}  // namespace orvik_native::bridge
