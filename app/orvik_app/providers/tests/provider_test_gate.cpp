#include "providers/tests/provider_test_gate.hpp"

#include <QCoroSignal>

namespace provider_test {

QCoro::Task<int> TestGate::next() {
    ++waiting_;
    auto opening = qCoro(this, &TestGate::opened);
    const int value = co_await opening;
    --waiting_;
    co_return value;
}

}  // namespace provider_test
