#pragma once
// A broadcast stream of value-less ticks: every listener present when a tick
// is added receives it. Closing drops every listener and refuses new ticks.
// Used from the App's event loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "orvik_native/workspace/subscription.hpp"

namespace orvik_native::workspace {

class TickSource {
  public:
    TickSource();

    // A listener added after close() never hears anything.
    Subscription listen(std::function<void()> onTick);
    // Reaches the listeners in the order they started listening; a listener
    // cancelled by an earlier one in the same tick is skipped.
    void add();
    void close();
    bool closed() const;
    std::size_t listenerCount() const;

  private:
    struct Listeners {
        std::map<std::uint64_t, std::function<void()>> byId;
        std::uint64_t next = 0;
        bool closed = false;
    };
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace orvik_native::workspace
