#pragma once
// The App's one road to orvik_bridge's blocking operations: the work runs on
// the bridge's worker pool and the awaiting coroutine resumes on the thread of
// the Qt object given (the App's event loop), so the UI thread never waits on
// SQLite. A failure resumes the coroutine with the callee's own exception.

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace orvik_native::bridge {

// Runs the task on a worker of the bridge's pool.
void runOnWorker(std::function<void()> task);
// The object on whose thread answers are delivered: the application object.
QObject* answerContext();

namespace detail {

template <class R>
struct Outcome {
    std::optional<R> value;
    std::exception_ptr error;
    R take() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct Outcome<void> {
    std::exception_ptr error;
    void take() {
        if (error) std::rethrow_exception(error);
    }
};

template <class F>
class BridgeAwaiter {
  public:
    using R = std::invoke_result_t<F&>;

    explicit BridgeAwaiter(F work) : work_(std::move(work)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        QPointer<QObject> context = answerContext();
        runOnWorker([this, waiting, context]() {
            try {
                if constexpr (std::is_void_v<R>) {
                    work_();
                } else {
                    outcome_.value.emplace(work_());
                }
            } catch (...) {
                outcome_.error = std::current_exception();
            }
            // Without an application the coroutine cannot resume anywhere; it is dropped.
            if (context)
                QMetaObject::invokeMethod(
                    context, [waiting]() { waiting.resume(); }, Qt::QueuedConnection);
        });
    }

    R await_resume() { return outcome_.take(); }

  private:
    F work_;
    Outcome<R> outcome_;
};

}  // namespace detail

// co_await onBridge([=] { return orvik_bridge::api::workspace::read_all(h, t); });
template <class F>
detail::BridgeAwaiter<F> onBridge(F work) {
    return detail::BridgeAwaiter<F>(std::move(work));
}

}  // namespace orvik_native::bridge
