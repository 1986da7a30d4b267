#include "orvik_native/workspace/completion.hpp"

#include <QMetaObject>

#include "orvik_native/bridge/bridge_call.hpp"

namespace orvik_native::workspace {

void Completion::complete(std::exception_ptr error) {
    if (state_->done) return;
    state_->done = true;
    state_->error = std::move(error);
    for (auto waiting : std::exchange(state_->waiting, {})) {
        QMetaObject::invokeMethod(
            bridge::answerContext(), [waiting]() { waiting.resume(); }, Qt::QueuedConnection);
    }
}

bool Completion::Awaiter::await_ready() const noexcept { return state->done; }

void Completion::Awaiter::await_suspend(std::coroutine_handle<> waiting) { state->waiting.push_back(waiting); }

void Completion::Awaiter::await_resume() const {
    if (state->error) std::rethrow_exception(state->error);
}

}  // namespace orvik_native::workspace
