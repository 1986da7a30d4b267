#pragma once
// A listener's hold on a stream: cancelling (or dropping the hold) removes the
// listener at once, so no event reaches it afterwards. Move-only.

#include <functional>
#include <utility>

namespace orvik_native::workspace {

class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // Runs once; later calls do nothing.
    void cancel() {
        if (auto run = std::exchange(cancel_, nullptr)) run();
    }
    bool active() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

}  // namespace orvik_native::workspace
