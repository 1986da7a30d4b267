#pragma once
// The one shape of a value that arrives later: loading, data or error.

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvik_app::providers {

enum class AsyncState { loading, data, error };

// The failure's sentence for people and logs: what() of a std::exception,
// otherwise a fixed sentence (never the failure's inner values).
std::string describeFailure(const std::exception_ptr& failure);

template <class T>
class AsyncValue {
  public:
    using ValueType = T;

    // A fresh value is loading.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue result;
        result.state_ = AsyncState::data;
        result.value_ = std::move(value);
        return result;
    }
    static AsyncValue error(std::exception_ptr failure) {
        AsyncValue result;
        result.state_ = AsyncState::error;
        result.failure_ = std::move(failure);
        return result;
    }
    static AsyncValue error(const std::string& message) {
        return error(std::make_exception_ptr(std::runtime_error(message)));
    }

    AsyncState state() const { return state_; }
    bool isLoading() const { return state_ == AsyncState::loading; }
    bool hasValue() const { return state_ == AsyncState::data; }
    bool hasError() const { return state_ == AsyncState::error; }

    // The data; throws the failure when in error and std::logic_error while loading.
    const T& value() const {
        if (state_ == AsyncState::error) std::rethrow_exception(failure_);
        if (state_ == AsyncState::loading) throw std::logic_error("The value is still loading.");
        return *value_;
    }
    // The data, or nullptr while loading or failed.
    const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
    const std::exception_ptr& failure() const { return failure_; }
    // The failure's sentence, "" unless in error.
    std::string errorText() const { return hasError() ? describeFailure(failure_) : std::string(); }

    // Maps the data and keeps loading and error as they are.
    template <class F>
    auto map(F&& f) const -> AsyncValue<std::decay_t<decltype(f(std::declval<const T&>()))>> {
        using U = std::decay_t<decltype(f(std::declval<const T&>()))>;
        if (state_ == AsyncState::data) return AsyncValue<U>::data(f(*value_));
        if (state_ == AsyncState::error) return AsyncValue<U>::error(failure_);
        return AsyncValue<U>::loading();
    }

    // Two errors are equal only when they hold the same failure object.
    friend bool operator==(const AsyncValue& a, const AsyncValue& b) requires std::equality_comparable<T> {
        return a.state_ == b.state_ && a.value_ == b.value_ && a.failure_ == b.failure_;
    }

  private:
    AsyncState state_ = AsyncState::loading;
    std::optional<T> value_;
    std::exception_ptr failure_;
};

}  // namespace orvik_app::providers
