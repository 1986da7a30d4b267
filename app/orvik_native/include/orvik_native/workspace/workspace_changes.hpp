#pragma once
// The change hub of one workspace handle: one subscription to the core's
// change stream serves every watch of the workspace. Each announcement of a
// commit ticks the stream of every table it names that somebody watches, then
// the every-commit stream. The core announces on a watch thread of its own;
// announcements are re-posted to the App's event loop, where everything here
// runs.
//
// Lifecycle: idle until the first start(), then started (or failed, for good:
// every later start() answers the same failure), until dispose(), after which
// start() throws "this workspace has been closed" and every tick source is
// closed.

#include <QCoroTask>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/workspace/completion.hpp"
#include "orvik_native/workspace/tick_source.hpp"

namespace orvik_native::workspace {

using Handle = std::int64_t;

inline constexpr const char* kWorkspaceClosed = "this workspace has been closed";
inline constexpr const char* kStreamEndedEarly = "the change stream ended before it was registered";

class WorkspaceChanges : public std::enable_shared_from_this<WorkspaceChanges> {
  public:
    // Made through std::make_shared: announcements reach the hub through a weak hold.
    explicit WorkspaceChanges(Handle handle);
    ~WorkspaceChanges();
    WorkspaceChanges(const WorkspaceChanges&) = delete;
    WorkspaceChanges& operator=(const WorkspaceChanges&) = delete;

    Handle handle() const { return handle_; }

    // The first call subscribes to the core's change stream; every call answers
    // the same completion, which completes at the stream's registration event.
    Completion start();
    // Made on first request; after dispose() a closed source.
    TickSource& ticks(const std::string& table);
    TickSource& anyCommit() { return anyCommit_; }
    // Runs once; later calls return at once.
    QCoro::Task<void> dispose();
    bool disposed() const { return disposed_; }

    // The core stream's events, on the event loop.
    void announced(const std::vector<std::string>& tables);
    void streamEnded();

  private:
    QCoro::Task<void> subscribe();

    Handle handle_;
    std::map<std::string, TickSource, std::less<>> tables_;
    TickSource anyCommit_;
    TickSource closedSource_;
    std::optional<Completion> start_;
    std::optional<Completion> registration_;
    bool subscribed_ = false;
    bool disposed_ = false;
    // Answered by the core stream's post: false ends the core's watch thread.
    std::shared_ptr<std::atomic<bool>> listening_;
};

}  // namespace orvik_native::workspace
