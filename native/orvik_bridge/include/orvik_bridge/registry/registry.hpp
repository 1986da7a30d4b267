#pragma once
// The table of open workspaces and the only ways to reach a store: each
// function sends one job to the workspace thread and (except post_to_open)
// waits for its answer. A job that throws rethrows in its caller.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/workspace_thread.hpp"
#include "orvik_store/activity/activity.hpp"
#include "orvik_store/store/single_thread_cell.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::registry {

using Handle = std::int64_t;
using WriteRefusalCell = orvik_store::store::SingleThreadCell<std::optional<std::string>>;
using StopFlag = std::shared_ptr<std::atomic<bool>>;

struct AppTransaction {
    std::uint64_t token = 0;
    orvik_store::store::Savepoint savepoint;
};

struct TerminalHubIdentity {
    std::string terminal_id;
    std::string terminal_name;
};

struct ReportDatasetCache {
    std::shared_ptr<const nlohmann::json> dataset;
    std::uint64_t change_count = 0;
};

// One open workspace and the state the bridge keeps for it between calls.
struct Open {
    explicit Open(std::shared_ptr<orvik_store::store::Store> opened);

    std::shared_ptr<orvik_store::store::Store> store;
    std::optional<TerminalHubIdentity> terminal_hub_identity;
    std::shared_ptr<const nlohmann::json> terminal_context;
    std::vector<std::string> recorded_sales;
    std::shared_ptr<const nlohmann::json> current_terminal_group;
    std::vector<StopFlag> watches;
    std::shared_ptr<WriteRefusalCell> write_refusal;
    std::optional<AppTransaction> app_transaction;
    std::optional<ReportDatasetCache> report_dataset_cache;
    std::optional<orvik_store::activity::ActivityContext> activity_context;
    std::uint64_t transaction_counter = 0;
    bool lan_seat = false;
    std::optional<std::int64_t> origin_preparation;
};

struct Registry {
    std::unordered_map<Handle, std::unique_ptr<Open>> open;
    std::uint64_t last_handle = 0;

    // Issues the next handle (never reused) for the store.
    Handle insert(std::shared_ptr<orvik_store::store::Store> store);
    // Null when the handle is not open.
    Open* find(Handle handle);
};

namespace detail {

template <class R>
R wait_for(std::future<R>& reply) {
    try {
        return reply.get();
    } catch (const std::future_error& error) {
        if (error.code() == std::future_errc::broken_promise)
            throw error::WorkspacePanic(error::kThreadStoppedAnswering);
        throw;
    }
}

template <class R, class F>
struct CallState {
    explicit CallState(F w) : work(std::move(w)) {}
    F work;
    std::promise<R> reply;

    void run(Registry& registry) {
        try {
            if constexpr (std::is_void_v<R>) {
                work(registry);
                reply.set_value();
            } else {
                reply.set_value(work(registry));
            }
        } catch (...) {
            reply.set_exception(std::current_exception());
        }
    }
};

// One blocking call on the given thread.
template <class F>
auto call_on(WorkspaceThread& thread, F work) -> std::invoke_result_t<F&, Registry&> {
    using R = std::invoke_result_t<F&, Registry&>;
    if (thread.on_this_thread()) throw error::WorkspacePanic(error::kCalledFromWorkspaceThread);
    auto state = std::make_shared<CallState<R, F>>(std::move(work));
    std::future<R> reply = state->reply.get_future();
    thread.send([state = std::move(state)](Registry& registry) { state->run(registry); });
    return wait_for(reply);
}

}  // namespace detail

template <class F>
auto on_workspace_thread(F work) -> std::invoke_result_t<F&, Registry&> {
    return detail::call_on(jobs(), std::move(work));
}

template <class F>
auto with_open(Handle handle, F work) -> std::invoke_result_t<F&, Open&> {
    return on_workspace_thread([handle, work = std::move(work)](Registry& registry) mutable {
        Open* found = registry.find(handle);
        if (found == nullptr) throw error::BridgeError(error::not_open_message(handle));
        return work(*found);
    });
}

template <class F>
auto with_store(Handle handle, F work) -> std::invoke_result_t<F&, orvik_store::store::Store&> {
    return with_open(handle, [work = std::move(work)](Open& open) mutable { return work(*open.store); });
}

// Sends work(Store&, refusal) for the handle and returns at once. The work is
// dropped unrun when the handle is not open or the thread is gone.
template <class F>
void post_to_open(Handle handle, F work) {
    auto shared = std::make_shared<F>(std::move(work));
    jobs().post([handle, shared = std::move(shared)](Registry& registry) {
        Open* found = registry.find(handle);
        if (found == nullptr) return;
        std::optional<std::string> refusal = found->write_refusal->get();
        try {
            (*shared)(*found->store, std::move(refusal));
        } catch (...) {
            // Nobody waits for a posted job: its failure must not end the loop.
        }
    });
}

}  // namespace orvik_bridge::registry
