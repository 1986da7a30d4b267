#pragma once
// The process-wide hand-off of workspace stores: a retired store is closed
// 100 ms later, one after the other in retirement order, and a new store is
// opened only when every store retired before it has been closed.

#include <QObject>

#include <QCoroTask>

#include <cstdint>
#include <deque>
#include <memory>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace orvik_app::providers {

class WorkspaceStoreHandoff : public QObject {
    Q_OBJECT

  public:
    static WorkspaceStoreHandoff& instance();

    // Queues the store's closing and returns at once.
    void retire(std::shared_ptr<orvik_native::workspace::NativeWorkspace> store);
    // Completes when every store retired so far has been closed. A close that
    // fails is logged and the hand-off goes on, so one broken store never
    // keeps the next workspace from opening.
    QCoro::Task<void> idle();
    bool busy() const { return closing_ || !queue_.empty(); }

  signals:
    // A retired store was closed (or its close failed).
    void storeClosed(std::int64_t handle);
    void drained();

  private:
    void closeNext();
    QCoro::Task<void> closeOne(std::shared_ptr<orvik_native::workspace::NativeWorkspace> store);

    std::deque<std::shared_ptr<orvik_native::workspace::NativeWorkspace>> queue_;
    bool closing_ = false;
};

}  // namespace orvik_app::providers
