#pragma once
// A live query: a load function re-run whenever its tick source ticks. The
// stream emits the load's result once when listened to (after the workspace's
// change hub has started) and again after each tick, with bursts merged: while
// a load runs, any number of ticks cause exactly one further load, begun after
// the running one's result was emitted. A failing load emits its error; the
// next tick loads again. Single listener; everything runs on the event loop.
//
// Cancelling the listener's Subscription drops the tick subscription at once;
// a load still in flight finishes and its result goes nowhere.

#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "orvik_native/workspace/subscription.hpp"
#include "orvik_native/workspace/workspace_changes.hpp"

namespace orvik_native::workspace {

// Subscribes onTick to some ticks; the answer cancels them.
using TickSourceFactory = std::function<Subscription(std::function<void()> onTick)>;

TickSourceFactory tableTicks(std::shared_ptr<WorkspaceChanges> changes, std::string table);
// Each distinct table once, in first-occurrence order; one subscription for all.
TickSourceFactory mergedTableTicks(std::shared_ptr<WorkspaceChanges> changes, std::vector<std::string> tables);
TickSourceFactory everyCommitTicks(std::shared_ptr<WorkspaceChanges> changes);

inline constexpr const char* kListenedTwice = "a watch stream has only one listener";

template <class T>
class LiveStream {
  public:
    using Load = std::function<QCoro::Task<T>()>;
    using OnValue = std::function<void(const T&)>;
    using OnError = std::function<void(std::exception_ptr)>;

    LiveStream(std::shared_ptr<WorkspaceChanges> changes, TickSourceFactory ticks, Load load)
        : state_(std::make_shared<State>()) {
        state_->changes = std::move(changes);
        state_->ticks = std::move(ticks);
        state_->load = std::move(load);
    }

    // Throws std::logic_error on a second listen.
    Subscription listen(OnValue onValue, OnError onError = {}) {
        if (state_->listened) throw std::logic_error(kListenedTwice);
        state_->listened = true;
        state_->onValue = std::move(onValue);
        state_->onError = std::move(onError);
        begin(state_);
        // The listener's hold keeps the stream alive while it listens.
        return Subscription([state = state_]() {
            state->cancelled = true;
            state->tickSubscription.cancel();
        });
    }

  private:
    struct State {
        std::shared_ptr<WorkspaceChanges> changes;
        TickSourceFactory ticks;
        Load load;
        OnValue onValue;
        OnError onError;
        Subscription tickSubscription;
        bool listened = false;
        bool cancelled = false;
        bool running = false;  // a load is in progress
        bool pending = false;  // a tick arrived during that load
    };

    static void fail(State& state, std::exception_ptr error) {
        if (!state.cancelled && state.onError) state.onError(error);
    }

    static QCoro::Task<void> begin(std::shared_ptr<State> state) {
        try {
            co_await state->changes->start();
            if (state->cancelled) co_return;
            std::weak_ptr<State> weak = state;
            state->tickSubscription = state->ticks([weak]() {
                if (auto held = weak.lock()) runLoads(held);
            });
        } catch (...) {
            fail(*state, std::current_exception());
            co_return;
        }
        co_await runLoads(state);
    }

    static QCoro::Task<void> runLoads(std::shared_ptr<State> state) {
        if (state->running) {
            state->pending = true;
            co_return;
        }
        state->running = true;
        for (;;) {
            state->pending = false;
            std::exception_ptr error;
            std::optional<T> value;
            try {
                value.emplace(co_await state->load());
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                fail(*state, error);
                break;
            }
            if (!state->cancelled && state->onValue) state->onValue(*value);
            if (!state->pending || state->cancelled) break;
        }
        state->running = false;
    }

    std::shared_ptr<State> state_;
};

}  // namespace orvik_native::workspace
