#pragma once
// What a provider's build sees: watch and read other providers, listen to
// them, and register clean-up for when this build ends.

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvik_app::providers {

class ProviderContainer;
class ProviderElement;
class ProviderSubscription;

// One Ref per build. It outlives its build when an asynchronous build still
// holds it; from then on mounted() is false and watch/listen throw.
class Ref : public std::enable_shared_from_this<Ref> {
  public:
    Ref(ProviderContainer* container, ProviderElement* element) : container_(container), element_(element) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // False once this build was replaced or the provider disposed.
    bool mounted() const { return element_ != nullptr; }
    ProviderContainer& container() const;

    // The provider's value; this provider is rebuilt when it changes.
    template <class P>
    typename P::Value watch(const P& provider);
    // The value of an asynchronous provider once it has one. This provider is
    // rebuilt when that one is rebuilt (not when its value merely arrives).
    template <class P>
    auto watchFuture(const P& provider) -> QCoro::Task<typename P::Value::ValueType>;
    // The provider's value without a dependency.
    template <class P>
    typename P::Value read(const P& provider);
    // Calls onChange with every new value until this build ends.
    template <class P, class F>
    void listen(const P& provider, F onChange, bool fireImmediately = false);

    // Runs when this build ends (rebuild or disposal), latest first.
    void onDispose(std::function<void()> disposer);
    // Rebuilds this provider.
    void invalidateSelf();
    // A share of this Ref for work that outlives the build call (a stream's
    // pump coroutine); check mounted() after every wait.
    std::shared_ptr<Ref> self() { return shared_from_this(); }

    // For the element: ends this build.
    void detach() { element_ = nullptr; }
    ProviderElement* element() const { return element_; }

  private:
    // The element of this build; throws when the build has ended.
    ProviderElement* requireMounted() const;

    ProviderContainer* container_;
    ProviderElement* element_;
};

}  // namespace orvik_app::providers
