#include "orvik_bridge/registry/workspace_thread.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "registry/registry_async.hpp"
#include "orvik_bridge/registry/thread_name.hpp"

namespace asio = boost::asio;

namespace orvik_bridge::registry {

namespace {
constexpr const char* kThreadName = "orvik-workspace";

struct LoopFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

thread_local asio::io_context* current_io = nullptr;

using LoopEndHooks = std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>>;
thread_local LoopEndHooks* loop_end_hooks = nullptr;
}  // namespace

void on_loop_end(std::weak_ptr<void> owner, std::function<void()> cancel) {
    if (loop_end_hooks == nullptr) return;
    std::erase_if(*loop_end_hooks, [](const auto& hook) { return hook.first.expired(); });
    loop_end_hooks->emplace_back(std::move(owner), std::move(cancel));
}

asio::io_context& workspace_io() {
    if (current_io == nullptr)
        throw error::WorkspacePanic("the workspace event loop is reachable only from its own thread");
    return *current_io;
}

struct WorkspaceThread::Impl {
    std::mutex mutex;
    // Set once the loop is gone (or told to end); guarded by mutex.
    bool closed = false;
    std::string closed_reason;
    std::unique_ptr<asio::io_context> io = std::make_unique<asio::io_context>(1);
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard{io->get_executor()};
    std::thread::id thread_id;
    Registry* registry = nullptr;  // lives on the loop's stack while it runs

    // Posts under the lock so that the queue order is the arrival order.
    bool enqueue(Job& job, std::string* why) {
        std::lock_guard lock(mutex);
        if (closed) {
            if (why != nullptr) *why = closed_reason;
            return false;
        }
        asio::post(*io, [this, job = std::move(job)]() mutable {
            Job owned = std::move(job);
            owned(*registry);
        });
        return true;
    }

    static void body(std::shared_ptr<Impl> self) {
        set_current_thread_name(kThreadName);
        {
            Registry registry;
            self->registry = &registry;
            current_io = self->io.get();
            LoopEndHooks hooks;
            loop_end_hooks = &hooks;
            std::string fault;
            try {
                self->io->run();
            } catch (const std::exception& error) {
                fault = error.what();
            } catch (...) {
                fault = "unknown failure";
            }
            std::unique_ptr<asio::io_context> io;
            {
                std::lock_guard lock(self->mutex);
                if (!self->closed) self->closed_reason = "the job loop failed: " + fault;
                self->closed = true;
                self->guard.reset();
                io = std::move(self->io);
            }
            if (!fault.empty()) std::cerr << kThreadName << ": " << fault << '\n';
            // Queued jobs are dropped unrun: their callers hear that the thread
            // stopped answering. Then the registry goes with every workspace.
            io.reset();
            // Tasks whose frames the loop could not finish still owe an answer.
            for (auto& [owner, cancel] : hooks)
                if (!owner.expired()) cancel();
            loop_end_hooks = nullptr;
            current_io = nullptr;
            self->registry = nullptr;
        }
    }
};

WorkspaceThread::WorkspaceThread() : impl_(std::make_shared<Impl>()) {
    try {
        std::thread thread(&Impl::body, impl_);
        impl_->thread_id = thread.get_id();
        thread.detach();
    } catch (const std::system_error& error) {
        throw error::WorkspacePanic(std::string(error::kThreadMustStart) + ": " + error.what());
    }
}

WorkspaceThread::~WorkspaceThread() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->closed) {
        impl_->closed = true;
        impl_->closed_reason = "the job queue was dropped";
    }
    impl_->guard.reset();
}

void WorkspaceThread::send(Job job) {
    std::string why;
    if (!impl_->enqueue(job, &why))
        throw error::WorkspacePanic(std::string(error::kThreadOutlivesProcess) + ": " + why);
}

bool WorkspaceThread::post(Job job) { return impl_->enqueue(job, nullptr); }

bool WorkspaceThread::on_this_thread() const { return std::this_thread::get_id() == impl_->thread_id; }

void WorkspaceThread::break_loop_for_testing() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->closed) return;
    asio::post(*impl_->io, [] { throw LoopFault("a fault outside any job"); });
}

WorkspaceThread& jobs() {
    // Never destroyed: detached watch threads may still send while the process exits.
    static auto* start_mutex = new std::mutex;
    static WorkspaceThread* instance = nullptr;
    std::lock_guard lock(*start_mutex);
    if (instance == nullptr) instance = new WorkspaceThread();
    return *instance;
}

}  // namespace orvik_bridge::registry
