#include "providers/provider_container.hpp"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "providers/async_value.hpp"
#include "providers/provider_ref.hpp"

namespace orvik_app::providers {

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides, ProviderContainer* parent)
    : overrides_(std::move(overrides)), parent_(parent) {}

ProviderContainer::~ProviderContainer() {
    // Readers were created before what they read: end them first.
    for (auto* element : creationOrder_) element->dispose();
    creationOrder_.clear();
    elements_.clear();
}

const ProviderOverride* ProviderContainer::overrideFor(const ProviderKey& key) const {
    // A member's own override beats its family's; among equals the later one wins.
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
        if (!it->wholeFamily && it->key.sameMember(key)) return &*it;
    }
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
        if (it->wholeFamily && key.argument && it->key.origin.get() == key.origin.get()) return &*it;
    }
    return nullptr;
}

ProviderElement* ProviderContainer::existingElement(const ProviderKey& key) const {
    if (const auto found = elements_.find(key); found != elements_.end()) return found->second.get();
    if (!overrideFor(key) && parent_) return parent_->existingElement(key);
    return nullptr;
}

ProviderElement* ProviderContainer::elementFor(const ProviderKey& key, const ProviderOptions& options,
                                               const std::function<std::unique_ptr<ProviderElement>()>& create) {
    if (const auto found = elements_.find(key); found != elements_.end()) return found->second.get();
    const auto* replacement = overrideFor(key);
    if (!replacement && parent_) return parent_->elementFor(key, options, create);
    auto element = replacement ? replacement->create(key) : create();
    element->attach(this, key, options);
    auto* raw = element.get();
    elements_.emplace(key, std::move(element));
    creationOrder_.push_back(raw);
    return raw;
}

void ProviderContainer::disposeElement(ProviderElement* element) {
    const auto found = elements_.find(element->key());
    if (found == elements_.end() || found->second.get() != element) return;
    auto owned = std::move(found->second);
    elements_.erase(found);
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), element), creationOrder_.end());
    owned->dispose();
    // Deleted later: the disposal may run inside one of the element's own calls.
    owned.release()->deleteLater();
}

QCoro::Task<void> waitForSettled(ProviderElement* element, std::function<bool()> settled,
                                 std::optional<std::chrono::milliseconds> limit) {
    QPointer<ProviderElement> guard(element);
    const auto deadline = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
    for (;;) {
        if (!guard || guard->isDisposed()) throw std::runtime_error("The value was dropped before it arrived.");
        if (settled()) co_return;
        auto wait = std::chrono::milliseconds(-1);
        if (limit) {
            wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (wait.count() <= 0) throw std::runtime_error("The value did not arrive in time.");
        }
        co_await qCoro(guard.data(), &ProviderElement::changed, wait);
    }
}

std::string describeFailure(const std::exception_ptr& failure) {
    if (!failure) return "";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unexpected failure occurred.";
    }
}

}  // namespace orvik_app::providers
