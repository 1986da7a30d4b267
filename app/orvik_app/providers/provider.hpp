#pragma once
// Typed providers, declared once as constants next to their feature:
//
//   const Provider<QString> greetingProvider{[](Ref& ref) { return ...; }};
//   const FutureProvider<Store> storeProvider{[](Ref& ref) -> QCoro::Task<Store> { ... }};
//   const StreamProvider<Rows> rowsProvider{[](Ref& ref, StreamSink<Rows> sink) { ... }};
//   const NotifierProvider<CounterNotifier> counterProvider;
//   const ProviderFamily<Provider<int>, QString> lengthProvider{[](Ref&, const QString& s) { return s.size(); }};
//
// and read through a ProviderContainer (container.read / watch / listen /
// future) or, inside another provider's build, through its Ref.

#include <QCoroSignal>
#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "providers/async_value.hpp"
#include "providers/provider_container.hpp"
#include "providers/provider_element.hpp"
#include "providers/provider_kinds.hpp"
#include "providers/provider_ref.hpp"

namespace orvik_app::providers {

std::shared_ptr<const void> newProviderOrigin();

// What every provider kind shares: its identity, its options and its builder.
template <class E, class B>
class BasicProvider {
  public:
    using Element = E;
    using Value = typename E::Value;
    using Builder = B;

    explicit BasicProvider(B builder, ProviderOptions options = {})
        : key_{newProviderOrigin(), nullptr}, builder_(std::move(builder)), options_(std::move(options)) {}
    // A family member.
    BasicProvider(ProviderKey key, B builder, ProviderOptions options)
        : key_(std::move(key)), builder_(std::move(builder)), options_(std::move(options)) {}

    const ProviderKey& key() const { return key_; }
    const ProviderOptions& options() const { return options_; }
    std::unique_ptr<ProviderElement> createElement() const { return std::make_unique<E>(builder_); }
    static Value readFrom(E& element) { return element.current(); }

    // Builds this provider with another builder in the container given the override.
    ProviderOverride overrideWith(B builder) const {
        return ProviderOverride{key_, false, [builder](const ProviderKey&) -> std::unique_ptr<ProviderElement> {
                                    return std::make_unique<E>(builder);
                                }};
    }

  private:
    ProviderKey key_;
    B builder_;
    ProviderOptions options_;
};

template <class T>
class Provider : public BasicProvider<PlainElement<T>, std::function<T(Ref&)>> {
  public:
    using BasicProvider<PlainElement<T>, std::function<T(Ref&)>>::BasicProvider;
    ProviderOverride overrideWithValue(T value) const {
        return this->overrideWith([value](Ref&) { return value; });
    }
};

template <class T>
class FutureProvider : public BasicProvider<FutureElement<T>, std::function<QCoro::Task<T>(Ref&)>> {
  public:
    using BasicProvider<FutureElement<T>, std::function<QCoro::Task<T>(Ref&)>>::BasicProvider;
    ProviderOverride overrideWithValue(T value) const {
        return this->overrideWith([value](Ref&) -> QCoro::Task<T> { co_return value; });
    }
};

template <class T>
class StreamProvider : public BasicProvider<StreamElement<T>, std::function<void(Ref&, StreamSink<T>)>> {
  public:
    using BasicProvider<StreamElement<T>, std::function<void(Ref&, StreamSink<T>)>>::BasicProvider;
    ProviderOverride overrideWithValue(T value) const {
        return this->overrideWith([value](Ref&, StreamSink<T> sink) { sink.data(value); });
    }
};

// Reads a notifier provider's notifier object instead of its state.
template <class P>
class NotifierHandle {
  public:
    using Element = typename P::Element;
    using Value = decltype(std::declval<Element&>().notifier());
    explicit NotifierHandle(const P& provider) : provider_(provider) {}
    const ProviderKey& key() const { return provider_.key(); }
    const ProviderOptions& options() const { return provider_.options(); }
    std::unique_ptr<ProviderElement> createElement() const { return provider_.createElement(); }
    static Value readFrom(Element& element) { return element.notifier(); }

  private:
    P provider_;
};

template <class N>
class NotifierProvider : public BasicProvider<NotifierElement<N>, std::function<std::unique_ptr<N>()>> {
    using Base = BasicProvider<NotifierElement<N>, std::function<std::unique_ptr<N>()>>;

  public:
    explicit NotifierProvider(ProviderOptions options = {})
        : Base([] { return std::make_unique<N>(); }, std::move(options)) {}
    // With a factory of the notifier (one taking arguments, or a test's subclass).
    template <class F>
    requires std::is_invocable_r_v<std::unique_ptr<N>, F>
    explicit NotifierProvider(F factory, ProviderOptions options = {}) : Base(std::move(factory), std::move(options)) {}
    // A family member.
    NotifierProvider(ProviderKey key, typename Base::Builder factory, ProviderOptions options)
        : Base(std::move(key), std::move(factory), std::move(options)) {}
    NotifierHandle<NotifierProvider> notifier() const { return NotifierHandle<NotifierProvider>(*this); }
};

template <class N>
class AsyncNotifierProvider : public BasicProvider<AsyncNotifierElement<N>, std::function<std::unique_ptr<N>()>> {
    using Base = BasicProvider<AsyncNotifierElement<N>, std::function<std::unique_ptr<N>()>>;

  public:
    explicit AsyncNotifierProvider(ProviderOptions options = {})
        : Base([] { return std::make_unique<N>(); }, std::move(options)) {}
    // With a factory of the notifier (one taking arguments, or a test's subclass).
    template <class F>
    requires std::is_invocable_r_v<std::unique_ptr<N>, F>
    explicit AsyncNotifierProvider(F factory, ProviderOptions options = {})
        : Base(std::move(factory), std::move(options)) {}
    // A family member.
    AsyncNotifierProvider(ProviderKey key, typename Base::Builder factory, ProviderOptions options)
        : Base(std::move(key), std::move(factory), std::move(options)) {}
    NotifierHandle<AsyncNotifierProvider> notifier() const { return NotifierHandle<AsyncNotifierProvider>(*this); }
};

// Providers keyed by an argument (ordered with <): family(arg) is the member
// of that argument, the same member for equal arguments in one container.
// The builder takes the kind's parameters followed by the argument
// ([](Ref&, const Arg&) for a Provider), or is a maker from the argument to
// the kind's builder.
template <class P, class Arg>
class ProviderFamily {
  public:
    using Builder = typename P::Builder;
    using Maker = std::function<Builder(const Arg&)>;

    template <class F>
    explicit ProviderFamily(F builder, ProviderOptions options = {})
        : origin_(newProviderOrigin()), maker_(toMaker(std::move(builder))), options_(std::move(options)) {}

    P operator()(const Arg& arg) const {
        return P(ProviderKey{origin_, std::make_shared<FamilyArg<Arg>>(arg)}, maker_(arg), options_);
    }

    // Replaces every member with builders from the given builder.
    template <class F>
    ProviderOverride overrideWith(F builder) const {
        Maker maker = toMaker(std::move(builder));
        return ProviderOverride{ProviderKey{origin_, nullptr}, true,
                                [maker](const ProviderKey& key) -> std::unique_ptr<ProviderElement> {
                                    const auto& arg = static_cast<const FamilyArg<Arg>&>(*key.argument).arg;
                                    return std::make_unique<typename P::Element>(maker(arg));
                                }};
    }

  private:
    template <class F>
    static constexpr bool isMaker() {
        if constexpr (std::is_invocable_v<F, const Arg&>) {
            return std::is_convertible_v<std::invoke_result_t<F, const Arg&>, Builder>;
        } else {
            return false;
        }
    }

    template <class F>
    static Maker toMaker(F f) {
        if constexpr (isMaker<F>()) {
            return Maker(std::move(f));
        } else {
            return [f](const Arg& arg) {
                return Builder([f, arg](auto&&... parameters) {
                    return f(std::forward<decltype(parameters)>(parameters)..., arg);
                });
            };
        }
    }

    std::shared_ptr<const void> origin_;
    Maker maker_;
    ProviderOptions options_;
};

// ---- container and ref members that need the kinds

namespace detail {
template <class P>
ProviderElement* providerElement(ProviderContainer& container, const P& provider) {
    return container.elementFor(provider.key(), provider.options(), [&provider] { return provider.createElement(); });
}

template <class P, class F>
std::function<void()> valueCallback(ProviderElement* element, F onChange) {
    return [element, onChange = std::move(onChange)]() mutable {
        try {
            onChange(P::readFrom(*static_cast<typename P::Element*>(element)));
        } catch (...) {
            reportListenerFailure(element, std::current_exception());
        }
    };
}
}  // namespace detail

template <class P>
typename P::Value ProviderContainer::read(const P& provider) {
    auto* element = detail::providerElement(*this, provider);
    element->releaseIfUnused();
    return P::readFrom(*static_cast<typename P::Element*>(element));
}

template <class P, class F>
typename P::Value ProviderContainer::watch(const P& provider, QObject* watcher, F onChange) {
    auto* element = detail::providerElement(*this, provider);
    auto value = P::readFrom(*static_cast<typename P::Element*>(element));
    new ProviderSubscription(element, watcher, detail::valueCallback<P>(element, std::move(onChange)));
    return value;
}

template <class P, class F>
std::unique_ptr<ProviderSubscription> ProviderContainer::listen(const P& provider, F onChange, bool fireImmediately) {
    auto* element = detail::providerElement(*this, provider);
    auto callback = detail::valueCallback<P>(element, std::move(onChange));
    auto subscription = std::make_unique<ProviderSubscription>(element, nullptr, callback);
    element->ensureBuilt();
    if (fireImmediately) callback();
    return subscription;
}

namespace detail {
template <class T>
QCoro::Task<T> settledValue(ProviderElement* element, std::function<AsyncValue<T>()> current,
                            std::optional<std::chrono::milliseconds> limit) {
    QPointer<ProviderElement> guard(element);
    auto waiting = waitForSettled(
        element, [current] { return !current().isLoading(); }, limit);
    co_await waiting;
    if (!guard || guard->isDisposed()) throw std::runtime_error("The value was dropped before it arrived.");
    co_return current().value();
}
}  // namespace detail

template <class P>
auto ProviderContainer::future(const P& provider, std::optional<std::chrono::milliseconds> limit)
    -> QCoro::Task<typename P::Value::ValueType> {
    using T = typename P::Value::ValueType;
    auto* element = detail::providerElement(*this, provider);
    std::function<AsyncValue<T>()> current = [element] {
        return AsyncValue<T>(P::readFrom(*static_cast<typename P::Element*>(element)));
    };
    return detail::settledValue<T>(element, std::move(current), limit);
}

template <class P>
void ProviderContainer::invalidate(const P& provider) {
    if (auto* element = existingElement(provider.key())) element->invalidate();
}

template <class P>
bool ProviderContainer::exists(const P& provider) const {
    return existingElement(provider.key()) != nullptr;
}

template <class P>
typename P::Value Ref::watch(const P& provider) {
    auto* own = requireMounted();
    auto* element = detail::providerElement(*container_, provider);
    own->dependOn(element, false);
    return P::readFrom(*static_cast<typename P::Element*>(element));
}

template <class P>
auto Ref::watchFuture(const P& provider) -> QCoro::Task<typename P::Value::ValueType> {
    auto* own = requireMounted();
    auto* element = detail::providerElement(*container_, provider);
    own->dependOn(element, true);
    element->ensureBuilt();
    return container_->future(provider);
}

template <class P>
typename P::Value Ref::read(const P& provider) {
    requireMounted();
    return container_->read(provider);
}

template <class P, class F>
void Ref::listen(const P& provider, F onChange, bool fireImmediately) {
    requireMounted();
    std::shared_ptr<ProviderSubscription> subscription =
        container_->listen(provider, std::move(onChange), fireImmediately);
    onDispose([subscription] { subscription->close(); });
}

}  // namespace orvik_app::providers
