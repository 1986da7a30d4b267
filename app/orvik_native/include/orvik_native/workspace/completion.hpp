#pragma once
// A one-shot completion without value that any number of coroutines on the
// App's event loop may await, before or after it completes. Awaiters resume on
// a later turn of the loop, never inside complete(), so completing code is not
// re-entered. Used from the event loop only.

#include <QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

namespace orvik_native::workspace {

struct CompletionState {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiting;
};

class Completion {
  public:
    Completion() : state_(std::make_shared<CompletionState>()) {}

    bool done() const { return state_->done; }
    // Copies share one completion.
    bool same(const Completion& other) const { return state_ == other.state_; }
    // Completes normally, or with the error; later calls do nothing.
    void complete(std::exception_ptr error = nullptr);

    struct Awaiter {
        std::shared_ptr<CompletionState> state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting);
        void await_resume() const;
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

  private:
    std::shared_ptr<CompletionState> state_;
};

}  // namespace orvik_native::workspace
