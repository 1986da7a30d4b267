#pragma once
// The hub-managed translation around a core write: a failure whose text names
// "LAN_HUB_MANAGED: <table>" becomes HubManagedWrite; every other failure
// passes unchanged.

#include <QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "bridge_task.hpp"
#include "orvik_native/workspace/repository_base.hpp"
#include "orvik_native/workspace/write_errors.hpp"

namespace orvik_native::workspace {

template <class R, class... P, class... A>
QCoro::Task<R> translatedCore(R (*operation)(P...), A... args) {
    bool hubManaged = false;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> result;
    try {
        if constexpr (std::is_void_v<R>) {
            co_await callCore(operation, std::move(args)...);
        } else {
            result.emplace(co_await callCore(operation, std::move(args)...));
        }
    } catch (const std::exception& error) {
        hubManaged = namesHubManagedTable(error.what());
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (hubManaged) throw HubManagedWrite();
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<R>) co_return std::move(*result);
}

}  // namespace orvik_native::workspace
