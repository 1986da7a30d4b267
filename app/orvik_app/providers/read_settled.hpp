#pragma once
// Reads an asynchronous provider's value once, for code that holds a container
// instead of a Ref: the provider is kept alive while it is read.

#include <QCoroTask>

#include <chrono>
#include <optional>

#include "providers/provider.hpp"

namespace orvik_app::providers {

// The provider's data once settled, or its failure thrown; with a limit, a
// value still loading then fails with "The value did not arrive in time.".
// The subscription is closed on every path.
template <class P>
auto readSettled(ProviderContainer& container, const P& provider,
                 std::optional<std::chrono::milliseconds> limit = std::nullopt)
    -> QCoro::Task<typename P::Value::ValueType> {
    auto keepAlive = container.listen(provider, [](const typename P::Value&) {});
    auto waiting = container.future(provider, limit);
    co_return co_await waiting;
}

}  // namespace orvik_app::providers
