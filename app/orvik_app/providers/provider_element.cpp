#include "providers/provider_element.hpp"

#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <utility>

#include "providers/async_value.hpp"
#include "providers/provider_container.hpp"
#include "providers/provider_ref.hpp"

namespace orvik_app::providers {

bool ProviderKey::operator<(const ProviderKey& other) const {
    if (origin.get() != other.origin.get()) return std::less<const void*>{}(origin.get(), other.origin.get());
    if (!argument || !other.argument) return !argument && other.argument;
    return argument->less(*other.argument);
}

ProviderElement::ProviderElement() = default;

ProviderElement::~ProviderElement() {
    if (ref_) ref_->detach();
}

void ProviderElement::attach(ProviderContainer* container, ProviderKey key, ProviderOptions options) {
    container_ = container;
    key_ = std::move(key);
    options_ = std::move(options);
}

void ProviderElement::ensureBuilt() {
    if (!dirty_ || disposed_) return;
    dirty_ = false;
    building_ = true;
    ref_ = std::make_shared<Ref>(container_, this);
    try {
        build(*ref_);
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    if (invalidatedWhileBuilding_) {
        invalidatedWhileBuilding_ = false;
        invalidate();
    }
}

void ProviderElement::invalidate() {
    if (disposed_) return;
    if (building_) {
        invalidatedWhileBuilding_ = true;
        return;
    }
    if (dirty_) return;
    keepPreviousValue();
    dropBuild();
    dirty_ = true;
    if (!hasListeners()) return;
    ensureBuilt();
    // Those waiting for this provider's settled value wait for the new build.
    std::vector<ProviderElement*> waiting;
    for (const auto& [dependent, onlyRebuilds] : dependents_) {
        if (onlyRebuilds) waiting.push_back(dependent);
    }
    for (auto* dependent : waiting) {
        if (dependents_.count(dependent)) dependent->invalidate();
    }
    if (valueChangedSincePrevious()) notifyChanged();
}

void ProviderElement::dropBuild() {
    ++generation_;
    if (ref_) {
        ref_->detach();
        ref_.reset();
    }
    auto disposers = std::move(disposers_);
    disposers_.clear();
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            reportListenerFailure(this, std::current_exception());
        }
    }
    auto dependencies = std::move(dependencies_);
    dependencies_.clear();
    for (auto* dependency : dependencies) dependency->removeDependent(this);
}

void ProviderElement::dependOn(ProviderElement* dependency, bool onlyRebuilds) {
    if (dependency == this || dependency->building_) {
        throw std::logic_error("The provider \"" + options_.name + "\" depends on itself.");
    }
    if (std::find(dependencies_.begin(), dependencies_.end(), dependency) == dependencies_.end()) {
        dependencies_.push_back(dependency);
    }
    dependency->addDependent(this, onlyRebuilds);
}

void ProviderElement::addDependent(ProviderElement* dependent, bool onlyRebuilds) {
    // Watching the value as well as the settled value follows every change.
    const auto [entry, added] = dependents_.emplace(dependent, onlyRebuilds);
    if (!added) entry->second = entry->second && onlyRebuilds;
}

void ProviderElement::removeDependent(ProviderElement* dependent) {
    dependents_.erase(dependent);
    releaseIfUnused();
}

void ProviderElement::addWatcher() { ++watchers_; }

void ProviderElement::removeWatcher() {
    --watchers_;
    releaseIfUnused();
}

void ProviderElement::releaseIfUnused() {
    if (!options_.autoDispose || disposed_ || hasListeners()) return;
    QTimer::singleShot(0, this, [this] {
        if (!disposed_ && !hasListeners() && container_) container_->disposeElement(this);
    });
}

void ProviderElement::dispose() {
    if (disposed_) return;
    dropBuild();
    disposed_ = true;
    dirty_ = true;
    emit changed();
}

void ProviderElement::notifyChanged() {
    std::vector<ProviderElement*> following;
    for (const auto& [dependent, onlyRebuilds] : dependents_) {
        if (!onlyRebuilds) following.push_back(dependent);
    }
    for (auto* dependent : following) {
        const auto found = dependents_.find(dependent);
        if (found != dependents_.end() && !found->second) dependent->invalidate();
    }
    emit changed();
}

void reportListenerFailure(ProviderElement* element, std::exception_ptr failure) {
    const std::string name = element && !element->options().name.empty() ? element->options().name : "unnamed";
    qWarning("Provider %s: %s", name.c_str(), describeFailure(failure).c_str());
}

ProviderSubscription::ProviderSubscription(ProviderElement* element, QObject* owner, std::function<void()> onChange)
    : QObject(owner), element_(element) {
    element->addWatcher();
    connection_ = QObject::connect(element, &ProviderElement::changed, this, [this, onChange = std::move(onChange)] {
        if (element_ && !element_->isDisposed()) onChange();
    });
}

ProviderSubscription::~ProviderSubscription() { close(); }

void ProviderSubscription::close() {
    if (!element_) return;
    QObject::disconnect(connection_);
    ProviderElement* element = element_;
    element_ = nullptr;
    element->removeWatcher();
}

}  // namespace orvik_app::providers
