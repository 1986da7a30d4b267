#pragma once
// The async job: its work answers a coroutine that runs as a local task of the
// workspace thread, so other jobs run while it waits for the network or a
// timer. Kept out of the public headers because it needs Boost.Asio.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "orvik_bridge/registry/registry.hpp"

namespace orvik_bridge::registry {

// The workspace thread's event loop; only valid on that thread.
boost::asio::io_context& workspace_io();

// Runs cancel when the loop ends while owner is still alive (a task the loop
// never finished). Only on the workspace thread.
void on_loop_end(std::weak_ptr<void> owner, std::function<void()> cancel);

namespace detail {

inline constexpr const char* kAsyncCancelled =
    "workspace async job was cancelled: the workspace event loop was dropped";

// The reply of an async job. Once its task started, dropping it unanswered
// (the loop went away with the task) answers the caller with a cancellation.
template <class R>
struct AsyncState {
    std::promise<R> reply;
    bool spawned = false;
    bool answered = false;

    void fail(std::exception_ptr failure) {
        if (answered) return;
        answered = true;
        reply.set_exception(failure);
    }
};

template <class R>
void watch_for_loop_end(const std::shared_ptr<AsyncState<R>>& state) {
    state->spawned = true;
    std::weak_ptr<AsyncState<R>> weak = state;
    on_loop_end(weak, [weak] {
        if (auto alive = weak.lock()) alive->fail(std::make_exception_ptr(error::WorkspacePanic(kAsyncCancelled)));
    });
}

template <class F>
auto call_async_on(WorkspaceThread& thread, F make_task) {
    using Task = std::invoke_result_t<F&, Registry&>;
    using R = typename Task::value_type;
    if (thread.on_this_thread()) throw error::WorkspacePanic(error::kCalledFromWorkspaceThread);
    auto state = std::make_shared<detail::AsyncState<R>>();
    std::future<R> reply = state->reply.get_future();
    auto maker = std::make_shared<F>(std::move(make_task));
    thread.send([state, maker](Registry& registry) {
        try {
            Task task = (*maker)(registry);
            if constexpr (std::is_void_v<R>) {
                watch_for_loop_end(state);
                boost::asio::co_spawn(workspace_io(), std::move(task), [state](std::exception_ptr failure) {
                    if (failure) return state->fail(failure);
                    if (state->answered) return;
                    state->answered = true;
                    state->reply.set_value();
                });
            } else {
                watch_for_loop_end(state);
                boost::asio::co_spawn(workspace_io(), std::move(task), [state](std::exception_ptr failure, R value) {
                    if (failure) return state->fail(failure);
                    if (state->answered) return;
                    state->answered = true;
                    state->reply.set_value(std::move(value));
                });
            }
        } catch (...) {
            state->fail(std::current_exception());
        }
    });
    return wait_for(reply);
}

}  // namespace detail

// make_task(Registry&) answers boost::asio::awaitable<R>; the caller waits for R.
template <class F>
auto on_workspace_thread_async(F make_task) {
    return detail::call_async_on(jobs(), std::move(make_task));
}

}  // namespace orvik_bridge::registry
