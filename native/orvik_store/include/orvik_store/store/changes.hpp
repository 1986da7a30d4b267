#pragma once
// Change announcements: each outermost commit sends the set of changed table
// names to every subscriber. Sending never blocks; receivers live on other
// threads and see the channel disconnected when the store goes away.

#include <chrono>
#include <functional>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvik_store/store/single_thread_cell.hpp"

namespace orvik_store::store {

using TableSet = std::set<std::string, std::less<>>;

struct ChangeChannel;

// The receiving end of one subscription; may be moved to another thread.
class Receiver {
  public:
    enum class Status { Message, Timeout, Disconnected };
    struct Received {
        Status status;
        TableSet tables;  // filled when status is Message
    };

    explicit Receiver(std::shared_ptr<ChangeChannel> channel);
    ~Receiver();
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // Waits up to the timeout for the next set. Queued sets are delivered
    // before Disconnected is reported.
    Received receive_for(std::chrono::milliseconds timeout);
    // Never waits: Timeout stands for "nothing queued".
    Received try_receive();

  private:
    void close();
    std::shared_ptr<ChangeChannel> channel_;
};

class Changes {
  public:
    Changes() = default;
    ~Changes();  // disconnects every subscriber
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

    Receiver subscribe();
    // Sending ends held, including those whose receiver is gone but that no
    // announcement has removed yet.
    std::size_t subscriber_count() const;

    // Sends a copy of the set to each subscriber in order, removing those whose
    // receiver was dropped. An empty set sends nothing.
    void announce(const TableSet& tables);

  private:
    store::SingleThreadCell<std::vector<std::shared_ptr<ChangeChannel>>> senders_;
};

}  // namespace orvik_store::store
