#include "providers/store_handoff.hpp"

#include <QCoroSignal>
#include <QTimer>
#include <QtGlobal>

#include <exception>

#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_app::providers {

namespace {
constexpr int kStoreCloseDelayMs = 100;
}

WorkspaceStoreHandoff& WorkspaceStoreHandoff::instance() {
    static WorkspaceStoreHandoff handoff;
    return handoff;
}

void WorkspaceStoreHandoff::retire(std::shared_ptr<orvik_native::workspace::NativeWorkspace> store) {
    queue_.push_back(std::move(store));
    if (!closing_) closeNext();
}

void WorkspaceStoreHandoff::closeNext() {
    if (queue_.empty()) {
        closing_ = false;
        emit drained();
        return;
    }
    closing_ = true;
    auto store = queue_.front();
    queue_.pop_front();
    QTimer::singleShot(kStoreCloseDelayMs, this, [this, store] { closeOne(store); });
}

QCoro::Task<void> WorkspaceStoreHandoff::closeOne(std::shared_ptr<orvik_native::workspace::NativeWorkspace> store) {
    try {
        auto closing = store->close();
        co_await closing;
    } catch (const std::exception& error) {
        qWarning("A workspace store could not be closed: %s", error.what());
    }
    emit storeClosed(store->handle());
    closeNext();
}

QCoro::Task<void> WorkspaceStoreHandoff::idle() {
    while (busy()) {
        auto draining = qCoro(this, &WorkspaceStoreHandoff::drained);
        co_await draining;
    }
}

}  // namespace orvik_app::providers
