#pragma once
// The home of every provider's state for one app root: providers are created
// lazily on first read, shared by every reader of this container, rebuilt when
// what they watch changes and, where declared auto-dispose, dropped when the
// last watcher goes. Tests and secondary windows replace providers with
// overrides; a child container holds its overrides and shares the rest with
// its parent.

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "providers/provider_element.hpp"

class QObject;

namespace orvik_app::providers {

// A replacement of one provider, or of every member of a family.
struct ProviderOverride {
    ProviderKey key;
    bool wholeFamily = false;  // key.argument is ignored and every member of key.origin matches
    std::function<std::unique_ptr<ProviderElement>(const ProviderKey&)> create;
};

class ProviderContainer {
  public:
    // Of two overrides of one provider the later wins; a member's own override
    // wins over its family's.
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {}, ProviderContainer* parent = nullptr);
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The current value (built now when needed), without subscribing.
    template <class P>
    typename P::Value read(const P& provider);
    // The current value; onChange(value) runs after every change until the
    // watcher is destroyed. The watch counts as a listener.
    template <class P, class F>
    typename P::Value watch(const P& provider, QObject* watcher, F onChange);
    // As watch, for code without a QObject: the returned subscription holds the
    // provider alive until it is destroyed or closed.
    template <class P, class F>
    std::unique_ptr<ProviderSubscription> listen(const P& provider, F onChange, bool fireImmediately = false);
    // The value of an asynchronous provider once it is settled: its data, or its
    // failure thrown. With a limit, a value still loading then fails with
    // "The value did not arrive in time.".
    template <class P>
    auto future(const P& provider, std::optional<std::chrono::milliseconds> limit = std::nullopt)
        -> QCoro::Task<typename P::Value::ValueType>;
    // Rebuilds the provider (now when listened to, otherwise at the next read).
    template <class P>
    void invalidate(const P& provider);
    // Whether the provider currently lives in this container or its parent.
    template <class P>
    bool exists(const P& provider) const;

    // For provider kinds: the element of the key, created when missing.
    ProviderElement* elementFor(const ProviderKey& key, const ProviderOptions& options,
                                const std::function<std::unique_ptr<ProviderElement>()>& create);
    ProviderElement* existingElement(const ProviderKey& key) const;
    // Ends an element that nothing uses any more.
    void disposeElement(ProviderElement* element);

  private:
    const ProviderOverride* overrideFor(const ProviderKey& key) const;

    std::vector<ProviderOverride> overrides_;
    ProviderContainer* parent_;
    std::map<ProviderKey, std::unique_ptr<ProviderElement>> elements_;
    // Creation order, so that the container ends dependents before their dependencies.
    std::vector<ProviderElement*> creationOrder_;
};

// Waits until settled() holds; throws when the element is disposed first or
// the limit passes.
QCoro::Task<void> waitForSettled(ProviderElement* element, std::function<bool()> settled,
                                 std::optional<std::chrono::milliseconds> limit);

}  // namespace orvik_app::providers
