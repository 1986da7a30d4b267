#pragma once
// One core operation as a task: callCore(&core::read_all, handle, table) runs
// the operation on the bridge's worker pool with copies of the arguments and
// resumes on the event loop. Naming the operation by pointer (not wrapping it
// in a lambda at the call site) keeps every type in a coroutine frame linkable,
// which GCC otherwise warns about (-Wsubobject-linkage).

#include <QCoroTask>
#include <tuple>
#include <type_traits>
#include <utility>

#include "orvik_native/bridge/bridge_call.hpp"

namespace orvik_native::workspace {

template <class R, class... P, class... A>
QCoro::Task<R> callCore(R (*operation)(P...), A... args) {
    auto call = [operation, held = std::make_tuple(std::move(args)...)]() mutable -> R {
        return std::apply([operation](auto&... given) -> R { return operation(given...); }, held);
    };
    if constexpr (std::is_void_v<R>) {
        co_await bridge::onBridge(std::move(call));
    } else {
        co_return co_await bridge::onBridge(std::move(call));
    }
}

}  // namespace orvik_native::workspace
