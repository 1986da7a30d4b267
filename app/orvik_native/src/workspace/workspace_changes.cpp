#include "orvik_native/workspace/workspace_changes.hpp"

#include <QMetaObject>
#include <QPointer>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/write_errors.hpp"

#include "bridge_task.hpp"

namespace orvik_native::workspace {

namespace {

namespace core = orvik_bridge::api::workspace;

// The App's end of the core's change stream. post runs on the core's watch
// thread; each event is re-posted to the event loop. The core drops its last
// hold when its watch ends, which is the end of the stream.
class HubTableStream : public core::TableStream {
  public:
    HubTableStream(std::weak_ptr<WorkspaceChanges> hub, std::shared_ptr<std::atomic<bool>> listening)
        : hub_(std::move(hub)), listening_(std::move(listening)) {}

    ~HubTableStream() override {
        QPointer<QObject> context = bridge::answerContext();
        if (!context) return;
        QMetaObject::invokeMethod(
            context,
            [hub = hub_]() {
                if (auto held = hub.lock()) held->streamEnded();
            },
            Qt::QueuedConnection);
    }

    bool post(const core::TableChanged& change) override {
        if (!listening_->load()) return false;
        QPointer<QObject> context = bridge::answerContext();
        if (!context) return false;
        QMetaObject::invokeMethod(
            context,
            [hub = hub_, tables = change.tables]() {
                if (auto held = hub.lock()) held->announced(tables);
            },
            Qt::QueuedConnection);
        return true;
    }

  private:
    std::weak_ptr<WorkspaceChanges> hub_;
    std::shared_ptr<std::atomic<bool>> listening_;
};

}  // namespace

WorkspaceChanges::WorkspaceChanges(Handle handle)
    : handle_(handle), listening_(std::make_shared<std::atomic<bool>>(true)) {
    closedSource_.close();
}

WorkspaceChanges::~WorkspaceChanges() { listening_->store(false); }

Completion WorkspaceChanges::start() {
    if (disposed_) throw StateError(kWorkspaceClosed);
    if (!start_) {
        start_.emplace();
        registration_.emplace();
        subscribe();
    }
    return *start_;
}

QCoro::Task<void> WorkspaceChanges::subscribe() {
    auto self = shared_from_this();
    std::shared_ptr<core::TableStream> stream = std::make_shared<HubTableStream>(weak_from_this(), listening_);
    subscribed_ = true;
    try {
        co_await callCore(&core::watch_tables, std::move(stream), handle_);
    } catch (...) {
        subscribed_ = false;
        registration_->complete();
        start_->complete(std::current_exception());
    }
}

TickSource& WorkspaceChanges::ticks(const std::string& table) {
    if (disposed_) return closedSource_;
    auto found = tables_.find(table);
    if (found == tables_.end()) found = tables_.try_emplace(table).first;
    return found->second;
}

void WorkspaceChanges::announced(const std::vector<std::string>& tables) {
    if (tables.empty()) {
        if (registration_) registration_->complete();
        if (start_) start_->complete();
        return;
    }
    if (disposed_) return;
    for (const auto& table : tables) {
        auto found = tables_.find(table);
        // Nobody watches the table.
        if (found == tables_.end()) continue;
        found->second.add();
    }
    anyCommit_.add();
}

void WorkspaceChanges::streamEnded() {
    if (registration_) registration_->complete();
    if (start_ && !start_->done()) start_->complete(std::make_exception_ptr(StateError(kStreamEndedEarly)));
}

QCoro::Task<void> WorkspaceChanges::dispose() {
    if (disposed_) co_return;
    disposed_ = true;
    auto self = shared_from_this();
    if (start_) start_->complete();
    std::exception_ptr failure;
    if (subscribed_) {
        co_await *registration_;
        try {
            co_await callCore(&core::stop_watching, handle_);
        } catch (...) {
            failure = std::current_exception();
        }
        listening_->store(false);
        subscribed_ = false;
    }
    for (auto& [table, source] : tables_) source.close();
    tables_.clear();
    anyCommit_.close();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace orvik_native::workspace
