#include "orvik_native/workspace/tick_source.hpp"

#include <vector>

namespace orvik_native::workspace {

TickSource::TickSource() : listeners_(std::make_shared<Listeners>()) {}

Subscription TickSource::listen(std::function<void()> onTick) {
    if (listeners_->closed) return Subscription();
    const std::uint64_t id = listeners_->next++;
    listeners_->byId.emplace(id, std::move(onTick));
    std::weak_ptr<Listeners> weak = listeners_;
    return Subscription([weak, id]() {
        if (auto held = weak.lock()) held->byId.erase(id);
    });
}

void TickSource::add() {
    if (listeners_->closed) return;
    std::vector<std::uint64_t> ids;
    ids.reserve(listeners_->byId.size());
    for (const auto& [id, listener] : listeners_->byId) ids.push_back(id);
    // Keeps the table alive even if a listener drops the last hold on this source.
    auto held = listeners_;
    for (std::uint64_t id : ids) {
        auto found = held->byId.find(id);
        if (found == held->byId.end()) continue;
        auto listener = found->second;
        listener();
    }
}

void TickSource::close() {
    listeners_->closed = true;
    listeners_->byId.clear();
}

bool TickSource::closed() const { return listeners_->closed; }

std::size_t TickSource::listenerCount() const { return listeners_->byId.size(); }

}  // namespace orvik_native::workspace
