#include "orvik_store/store/changes.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace orvik_store::store {
// One subscription: the store's thread sends, the subscriber's thread receives.
struct ChangeChannel {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<TableSet> queue;
    bool sender_closed = false;
    bool receiver_closed = false;
};

Receiver::Receiver(std::shared_ptr<ChangeChannel> channel) : channel_(std::move(channel)) {}

Receiver::~Receiver() { close(); }

Receiver& Receiver::operator=(Receiver&& other) noexcept {
    if (this != &other) {
        close();
        channel_ = std::move(other.channel_);
    }
    return *this;
}

void Receiver::close() {
    if (!channel_) return;
    std::lock_guard lock(channel_->mutex);
    channel_->receiver_closed = true;
    channel_->queue.clear();
}

Receiver::Received Receiver::receive_for(std::chrono::milliseconds timeout) {
    if (!channel_) return {Status::Disconnected, {}};
    std::unique_lock lock(channel_->mutex);
    channel_->ready.wait_for(lock, timeout, [&] { return !channel_->queue.empty() || channel_->sender_closed; });
    if (!channel_->queue.empty()) {
        Received received{Status::Message, std::move(channel_->queue.front())};
        channel_->queue.pop_front();
        return received;
    }
    return {channel_->sender_closed ? Status::Disconnected : Status::Timeout, {}};
}

Receiver::Received Receiver::try_receive() { return receive_for(std::chrono::milliseconds(0)); }

Changes::~Changes() {
    senders_.with([](auto& senders) {
        for (auto& channel : senders) {
            {
                std::lock_guard lock(channel->mutex);
                channel->sender_closed = true;
            }
            channel->ready.notify_all();
        }
        senders.clear();
    });
}

Receiver Changes::subscribe() {
    auto channel = std::make_shared<ChangeChannel>();
    senders_.with([&](auto& senders) { senders.push_back(channel); });
    return Receiver(std::move(channel));
}

std::size_t Changes::subscriber_count() const {
    return senders_.read([](const auto& senders) { return senders.size(); });
}

void Changes::announce(const TableSet& tables) {
    if (tables.empty()) return;
    senders_.with([&](auto& senders) {
        std::erase_if(senders, [&](const std::shared_ptr<ChangeChannel>& channel) {
            {
                std::lock_guard lock(channel->mutex);
                if (channel->receiver_closed) return true;
                channel->queue.push_back(tables);
            }
            channel->ready.notify_one();
            return false;
        });
    });
}

}  // namespace orvik_store::store
