#pragma once
// The elements behind each provider kind: a plain value, a future, a stream,
// a notifier and an asynchronous notifier. Included through provider.hpp.

#include <QPointer>
#include <QtGlobal>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "providers/async_value.hpp"
#include "providers/provider_element.hpp"
#include "providers/provider_ref.hpp"

namespace orvik_app::providers {

template <class V>
class ValueElement : public ProviderElement {
  public:
    using Value = V;

    // The value of the current build (built now when needed); a build that
    // threw rethrows its failure.
    const V& current() {
        ensureBuilt();
        if (failure_) std::rethrow_exception(failure_);
        if (!value_) throw std::logic_error("The provider has no value yet.");
        return *value_;
    }
    bool holdsValue() const { return value_.has_value(); }

    // Stores the value; outside a build, listeners hear of it when it differs.
    void setValue(V value) {
        const bool same = !failure_ && value_ && sameValue(*value_, value);
        failure_ = nullptr;
        value_ = std::move(value);
        if (!building() && !same) notifyChanged();
    }
    void setFailure(std::exception_ptr failure) {
        value_.reset();
        failure_ = std::move(failure);
        if (!building()) notifyChanged();
    }

  protected:
    void keepPreviousValue() override {
        previous_ = std::move(value_);
        previousFailure_ = failure_;
        value_.reset();
        failure_ = nullptr;
    }
    bool valueChangedSincePrevious() override {
        bool changed = true;
        if (failure_ || previousFailure_) {
            changed = failure_ != previousFailure_;
        } else if (value_ && previous_) {
            changed = !sameValue(*previous_, *value_);
        }
        previous_.reset();
        previousFailure_ = nullptr;
        return changed;
    }

  private:
    static bool sameValue(const V& a, const V& b) {
        if constexpr (std::equality_comparable<V>) {
            return a == b;
        } else {
            return false;
        }
    }

    std::optional<V> value_;
    std::exception_ptr failure_;
    std::optional<V> previous_;
    std::exception_ptr previousFailure_;
};

// Runs an asynchronous build to its end and stores the result when the build
// is still the current one. The builder copy and the Ref stay alive meanwhile,
// so a coroutine's captures and its ref never dangle.
template <class T>
QCoro::Task<void> driveAsyncBuild(QPointer<ValueElement<AsyncValue<T>>> element, int generation,
                                  std::shared_ptr<Ref> ref, std::shared_ptr<const void> keep, QCoro::Task<T> task) {
    AsyncValue<T> result;
    try {
        result = AsyncValue<T>::data(co_await task);
    } catch (...) {
        result = AsyncValue<T>::error(std::current_exception());
    }
    if (element && !element->isDisposed() && element->isBuilt() && element->generation() == generation) {
        element->setValue(std::move(result));
    }
    (void)ref;
    (void)keep;
}

template <class T>
class PlainElement final : public ValueElement<T> {
  public:
    using Builder = std::function<T(Ref&)>;
    explicit PlainElement(Builder builder) : builder_(std::move(builder)) {}

  protected:
    void build(Ref& ref) override {
        try {
            this->setValue(builder_(ref));
        } catch (...) {
            this->setFailure(std::current_exception());
        }
    }

  private:
    Builder builder_;
};

template <class T>
class FutureElement final : public ValueElement<AsyncValue<T>> {
  public:
    using Builder = std::function<QCoro::Task<T>(Ref&)>;
    explicit FutureElement(Builder builder) : builder_(std::make_shared<Builder>(std::move(builder))) {}

  protected:
    void build(Ref& ref) override {
        this->setValue(AsyncValue<T>::loading());
        const auto keep = builder_;
        try {
            auto task = (*keep)(ref);
            driveAsyncBuild<T>(QPointer<ValueElement<AsyncValue<T>>>(this), this->generation(), this->sharedRef(), keep,
                               std::move(task));
        } catch (...) {
            this->setValue(AsyncValue<T>::error(std::current_exception()));
        }
    }

  private:
    std::shared_ptr<Builder> builder_;
};

template <class T>
class StreamElement;

// Where a stream provider's build sends its values. A sink of a build that
// ended ignores what it is given.
template <class T>
class StreamSink {
  public:
    StreamSink(StreamElement<T>* element, int generation) : element_(element), generation_(generation) {}

    bool active() const {
        return element_ && !element_->isDisposed() && element_->isBuilt() && element_->generation() == generation_;
    }
    void data(T value) const {
        if (active()) element_->setValue(AsyncValue<T>::data(std::move(value)));
    }
    void error(std::exception_ptr failure) const {
        if (active()) element_->setValue(AsyncValue<T>::error(std::move(failure)));
    }
    void error(const std::string& message) const { error(std::make_exception_ptr(std::runtime_error(message))); }

  private:
    QPointer<StreamElement<T>> element_;
    int generation_;
};

template <class T>
class StreamElement final : public ValueElement<AsyncValue<T>> {
  public:
    using Builder = std::function<void(Ref&, StreamSink<T>)>;
    explicit StreamElement(Builder builder) : builder_(std::move(builder)) {}

  protected:
    void build(Ref& ref) override {
        this->setValue(AsyncValue<T>::loading());
        try {
            builder_(ref, StreamSink<T>(this, this->generation()));
        } catch (...) {
            this->setValue(AsyncValue<T>::error(std::current_exception()));
        }
    }

  private:
    Builder builder_;
};

template <class N>
class NotifierElement;
template <class N>
class AsyncNotifierElement;

// State plus the methods that change it. build() gives the first state and
// runs again when anything it watched through ref() changes; the notifier
// object itself lives as long as its provider.
template <class S>
class Notifier {
  public:
    using State = S;
    virtual ~Notifier() = default;
    virtual S build() = 0;

    const S& state() const { return element_->current(); }
    void setState(S state) { element_->setValue(std::move(state)); }

  protected:
    // The current build's ref; valid inside build() and in methods called while the provider lives.
    Ref& ref() const { return *element_->currentRef(); }

  private:
    template <class>
    friend class NotifierElement;
    ValueElement<S>* element_ = nullptr;
};

// As Notifier, for a state that arrives later: build() is a coroutine and
// the state is an AsyncValue.
template <class S>
class AsyncNotifier {
  public:
    using State = S;
    virtual ~AsyncNotifier() = default;
    virtual QCoro::Task<S> build() = 0;

    const AsyncValue<S>& state() const { return element_->current(); }
    void setState(AsyncValue<S> state) { element_->setValue(std::move(state)); }
    void setData(S value) { setState(AsyncValue<S>::data(std::move(value))); }

  protected:
    Ref& ref() const { return *element_->currentRef(); }

  private:
    template <class>
    friend class AsyncNotifierElement;
    ValueElement<AsyncValue<S>>* element_ = nullptr;
};

template <class N>
class NotifierElement final : public ValueElement<typename N::State> {
  public:
    using Builder = std::function<std::unique_ptr<N>()>;
    explicit NotifierElement(Builder factory) : factory_(std::move(factory)) {}

    N& notifier() {
        this->ensureBuilt();
        if (!notifier_) throw std::logic_error("The notifier could not be created.");
        return *notifier_;
    }

  protected:
    void build(Ref&) override {
        try {
            if (!notifier_) {
                notifier_ = factory_();
                notifier_->element_ = this;
            }
            this->setValue(notifier_->build());
        } catch (...) {
            this->setFailure(std::current_exception());
        }
    }

  private:
    Builder factory_;
    std::unique_ptr<N> notifier_;
};

template <class N>
class AsyncNotifierElement final : public ValueElement<AsyncValue<typename N::State>> {
  public:
    using S = typename N::State;
    using Builder = std::function<std::unique_ptr<N>()>;
    explicit AsyncNotifierElement(Builder factory) : factory_(std::move(factory)) {}

    N& notifier() {
        this->ensureBuilt();
        if (!notifier_) throw std::logic_error("The notifier could not be created.");
        return *notifier_;
    }

  protected:
    void build(Ref&) override {
        this->setValue(AsyncValue<S>::loading());
        try {
            if (!notifier_) {
                notifier_ = std::shared_ptr<N>(factory_());
                notifier_->element_ = this;
            }
            auto task = notifier_->build();
            driveAsyncBuild<S>(QPointer<ValueElement<AsyncValue<S>>>(this), this->generation(), this->sharedRef(),
                               notifier_, std::move(task));
        } catch (...) {
            this->setValue(AsyncValue<S>::error(std::current_exception()));
        }
    }

  private:
    Builder factory_;
    // Shared with a pending build, whose coroutine runs on the notifier even
    // when the provider is disposed meanwhile (it must then not touch state()).
    std::shared_ptr<N> notifier_;
};

}  // namespace orvik_app::providers
