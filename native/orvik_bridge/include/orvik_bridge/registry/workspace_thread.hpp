#pragma once
// The one thread that owns every open workspace store, and its job queue.
// Jobs run one at a time, in the order they were sent, on a single-threaded
// event loop (so that cloud sync tasks can wait for the network between jobs).

#include <functional>
#include <memory>

namespace orvik_bridge::registry {

struct Registry;

// A job takes the registry for the time it runs. Dropping a job unrun drops
// everything it captured (and with it its reply channel).
using Job = std::function<void(Registry&)>;

class WorkspaceThread {
  public:
    // Starts the thread named "orvik-workspace". Throws WorkspacePanic
    // "the workspace thread must start: ..." when the system refuses it.
    WorkspaceThread();
    // Lets the loop end once its queued jobs ran; the thread is never joined.
    ~WorkspaceThread();
    WorkspaceThread(const WorkspaceThread&) = delete;
    WorkspaceThread& operator=(const WorkspaceThread&) = delete;

    // Queues a job. Throws WorkspacePanic "the workspace thread outlives the
    // process: ..." when the loop is gone; the job is dropped unrun.
    void send(Job job);
    // Queues a job; when the loop is gone the job is dropped and false answered.
    bool post(Job job);
    // True on the workspace thread itself.
    bool on_this_thread() const;

    // Makes the loop itself fail, as a fault outside any job would.
    void break_loop_for_testing();

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

// The process-wide workspace thread, started on first use (once even under
// concurrent first calls; a failed start is retried by the next call).
WorkspaceThread& jobs();

}  // namespace orvik_bridge::registry
