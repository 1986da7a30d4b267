#pragma once
// App transactions over the core's one store transaction per handle. Calls
// for one handle run one after another in call order (a failed one never
// blocks the next); calls for different handles are independent.
//
// Nesting: coroutines here carry no context of their own, so the enclosing
// transaction is passed explicitly. The action receives a TransactionScope
// marked with its handle; a transaction asked for with that scope on the same
// handle runs inline as part of the open one (no begin, no commit), while one
// on another handle queues as usual. Code outside any transaction passes the
// root scope, TransactionScope{}.

#include <QCoroTask>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "orvik_native/workspace/completion.hpp"

namespace orvik_native::workspace {

using Handle = std::int64_t;

// The transaction a piece of code runs in; empty outside any transaction.
struct TransactionScope {
    std::optional<Handle> handle;
};

namespace detail {

// The handle's queue position: wait for `before` (if any), then run, then
// finish() with the same ticket.
struct TransactionTicket {
    std::optional<Completion> before;
    Completion mine;
};
TransactionTicket enqueueTransaction(Handle handle);
// Completes the ticket and forgets the handle's queue if this was its tail.
void finishTransaction(Handle handle, const TransactionTicket& ticket);

QCoro::Task<std::uint64_t> beginTransaction(Handle handle);
QCoro::Task<void> commitTransaction(Handle handle, std::uint64_t id);
// Never fails: a failed rollback is not reported.
QCoro::Task<void> rollbackQuietly(Handle handle, std::uint64_t id);

template <class Action>
using ActionResult = typename std::invoke_result_t<Action&, TransactionScope>::value_type;

template <class T>
using TransactionAction = std::function<QCoro::Task<T>(TransactionScope)>;

template <class T>
QCoro::Task<T> runSingleTransaction(Handle handle, TransactionAction<T>& action) {
    const std::uint64_t id = co_await beginTransaction(handle);
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    try {
        if constexpr (std::is_void_v<T>) {
            co_await action(TransactionScope{handle});
        } else {
            result.emplace(co_await action(TransactionScope{handle}));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        co_await rollbackQuietly(handle, id);
        std::rethrow_exception(error);
    }
    co_await commitTransaction(handle, id);
    if constexpr (!std::is_void_v<T>) co_return std::move(*result);
}

template <class T>
QCoro::Task<T> runTransaction(TransactionScope scope, Handle handle, TransactionAction<T> action) {
    if (scope.handle == handle) co_return co_await action(scope);

    const TransactionTicket ticket = enqueueTransaction(handle);
    if (ticket.before) co_await *ticket.before;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    try {
        if constexpr (std::is_void_v<T>) {
            co_await runSingleTransaction<T>(handle, action);
        } else {
            result.emplace(co_await runSingleTransaction<T>(handle, action));
        }
    } catch (...) {
        error = std::current_exception();
    }
    finishTransaction(handle, ticket);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) co_return std::move(*result);
}

}  // namespace detail

// Runs action(scope) as one store transaction of the handle: committed when it
// succeeds, rolled back when it throws (the action's error is rethrown).
// action: TransactionScope -> QCoro::Task<T>. The action is held (type-erased)
// until the transaction ends.
template <class Action>
QCoro::Task<detail::ActionResult<Action>> runInWorkspaceTransaction(TransactionScope scope, Handle handle,
                                                                    Action action) {
    using T = detail::ActionResult<Action>;
    return detail::runTransaction<T>(scope, handle, detail::TransactionAction<T>(std::move(action)));
}

// Handles with a transaction queued or running; for checks in tests.
std::size_t queuedTransactionHandles();
bool hasTransactionQueue(Handle handle);

}  // namespace orvik_native::workspace
