#pragma once
// The bridge's worker pool: the App's asynchronous operations run here, each
// blocking one worker while its job runs on the workspace thread, and answer
// through a callback on that worker.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace orvik_bridge::registry {

// The result of an operation without a value.
struct Nothing {};

// A value, or the failure's sentence.
template <class T>
struct Answer {
    std::optional<T> value;
    std::string error;
    bool ok() const { return value.has_value(); }
};

// Runs the task on a worker of the pool.
void run_on_worker(std::function<void()> task);

namespace detail {
std::string sentence_of(std::exception_ptr failure);
}

// Runs work() on a worker and hands its answer to reply there.
template <class F>
void answer_async(
    F work,
    std::function<
        void(Answer<std::conditional_t<std::is_void_v<std::invoke_result_t<F&>>, Nothing, std::invoke_result_t<F&>>>)>
        reply) {
    run_on_worker([work = std::move(work), reply = std::move(reply)]() mutable {
        using R = std::invoke_result_t<F&>;
        using T = std::conditional_t<std::is_void_v<R>, Nothing, R>;
        Answer<T> answer;
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                answer.value.emplace();
            } else {
                answer.value.emplace(work());
            }
        } catch (...) {
            answer.error = detail::sentence_of(std::current_exception());
        }
        reply(std::move(answer));
    });
}

}  // namespace orvik_bridge::registry
