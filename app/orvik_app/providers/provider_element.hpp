#pragma once
// The inner life of one provider in one container: its dependencies, its
// listeners and its disposal. Provider kinds derive from ProviderElement;
// feature code never touches this header directly.

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace orvik_app::providers {

class ProviderContainer;
class Ref;

// A family member's argument, ordered so members can be looked up by it.
struct FamilyArgBase {
    virtual ~FamilyArgBase() = default;
    // Only called on arguments of the same family, hence of the same type.
    virtual bool less(const FamilyArgBase& other) const = 0;
};

template <class A>
struct FamilyArg final : FamilyArgBase {
    explicit FamilyArg(A value) : arg(std::move(value)) {}
    bool less(const FamilyArgBase& other) const override {
        return std::less<A>{}(arg, static_cast<const FamilyArg&>(other).arg);
    }
    A arg;
};

// Identifies a provider across copies: its declaration (or its family's) and,
// for a family member, the argument.
struct ProviderKey {
    std::shared_ptr<const void> origin;
    std::shared_ptr<const FamilyArgBase> argument;  // null outside families

    bool operator<(const ProviderKey& other) const;
    bool sameMember(const ProviderKey& other) const { return !(*this < other) && !(other < *this); }
};

struct ProviderOptions {
    // Disposed once nothing watches or listens to it any more.
    bool autoDispose = false;
    // Shown in failures about the provider.
    std::string name;
};

// Invariants: an element is either dirty (to be built at the next read) or
// built from the values of its current dependencies; dependents_ holds exactly
// the elements whose current build watched this one (each marked whether it
// follows only rebuilds).
class ProviderElement : public QObject {
    Q_OBJECT

  public:
    ProviderElement();
    ~ProviderElement() override;

    void attach(ProviderContainer* container, ProviderKey key, ProviderOptions options);
    const ProviderKey& key() const { return key_; }
    const ProviderOptions& options() const { return options_; }
    ProviderContainer* container() const { return container_; }

    // Builds when dirty.
    void ensureBuilt();
    // Drops the current build (its disposers run) and builds again now when
    // anything listens, otherwise at the next read.
    void invalidate();
    bool isBuilt() const { return !dirty_; }
    bool isDisposed() const { return disposed_; }
    // Number of builds so far; a result of an older build is dropped.
    int generation() const { return generation_; }

    // onlyRebuilds: the dependent waits for this provider's settled value and
    // is rebuilt when this provider is rebuilt, not when that value arrives.
    void addDependent(ProviderElement* dependent, bool onlyRebuilds);
    void removeDependent(ProviderElement* dependent);
    void addWatcher();
    void removeWatcher();
    // An auto-dispose element read without listeners goes on the next turn of
    // the event loop unless something starts listening first.
    void releaseIfUnused();
    bool hasListeners() const { return watchers_ > 0 || !dependents_.empty(); }

    // Called by the container only: ends this element for good.
    void dispose();

    // The current build's reference (null while dirty).
    Ref* currentRef() const { return ref_.get(); }
    std::shared_ptr<Ref> sharedRef() const { return ref_; }

    // Tells dependents to rebuild and watchers that the value changed.
    void notifyChanged();

  signals:
    // The value changed; also sent once when the element is disposed, so that
    // anyone waiting for a value wakes up and sees isDisposed().
    void changed();

  protected:
    // Produces the value of a fresh build through ref.
    virtual void build(Ref& ref) = 0;
    // Remembers the value before a rebuild; answers whether the rebuilt value differs.
    virtual void keepPreviousValue() = 0;
    virtual bool valueChangedSincePrevious() = 0;
    bool building() const { return building_; }

  private:
    friend class Ref;
    void dependOn(ProviderElement* dependency, bool onlyRebuilds);
    void dropBuild();

    ProviderContainer* container_ = nullptr;
    ProviderKey key_;
    ProviderOptions options_;
    std::shared_ptr<Ref> ref_;
    std::vector<ProviderElement*> dependencies_;
    std::map<ProviderElement*, bool> dependents_;
    std::vector<std::function<void()>> disposers_;
    int watchers_ = 0;
    int generation_ = 0;
    bool dirty_ = true;
    bool building_ = false;
    bool disposed_ = false;
    // A dependency changed while this element was building.
    bool invalidatedWhileBuilding_ = false;
};

// A listener's callback failed (a plain provider whose build threw): logged
// with the provider's name, never thrown through the event loop.
void reportListenerFailure(ProviderElement* element, std::exception_ptr failure);

// A watch owned by a watcher object: destroying it (or its owner) stops the
// callbacks and releases the provider.
class ProviderSubscription : public QObject {
  public:
    ProviderSubscription(ProviderElement* element, QObject* owner, std::function<void()> onChange);
    ~ProviderSubscription() override;
    void close();
    bool isClosed() const { return element_ == nullptr; }

  private:
    QPointer<ProviderElement> element_;
    QMetaObject::Connection connection_;
};

}  // namespace orvik_app::providers
