#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_native/bridge/wait_for.hpp"
#include "providers/provider.hpp"
#include "providers/provider_scope.hpp"
#include "providers/read_settled.hpp"
#include "providers/tests/provider_test_gate.hpp"

namespace provider_container_test {

using namespace orvik_app::providers;
using provider_test::TestGate;

// Counts builds and disposals per provider name, across one test.
struct BuildLog {
    std::map<std::string, int> builds;
    std::map<std::string, int> disposals;
    void reset() { *this = BuildLog(); }
};
BuildLog buildLog;

void turnEventLoop() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class CounterNotifier : public Notifier<int> {
  public:
    int build() override {
        ++buildLog.builds["counter"];
        return 0;
    }
    void increment() { setState(state() + 1); }
    void set(int value) { setState(value); }
};

class CounterStartingAtTen : public CounterNotifier {
  public:
    int build() override { return 10; }
};

const NotifierProvider<CounterNotifier> counterProvider({.name = "counter"});

const Provider<int> doubledProvider(
    [](Ref& ref) {
        ++buildLog.builds["doubled"];
        return ref.watch(counterProvider) * 2;
    },
    {.name = "doubled"});

// Equal to 1 for every non-negative counter: its dependents must not rebuild
// when the counter moves from 1 to 2.
const Provider<bool> nonNegativeProvider(
    [](Ref& ref) {
        ++buildLog.builds["nonNegative"];
        return ref.watch(counterProvider) >= 0;
    },
    {.name = "nonNegative"});

const Provider<std::string> signProvider(
    [](Ref& ref) {
        ++buildLog.builds["sign"];
        return std::string(ref.watch(nonNegativeProvider) ? "+" : "-");
    },
    {.name = "sign"});

const Provider<int> disposingProvider(
    [](Ref& ref) {
        ++buildLog.builds["disposing"];
        ref.onDispose([] { ++buildLog.disposals["disposing"]; });
        return ref.watch(counterProvider);
    },
    {.autoDispose = true, .name = "disposing"});

const Provider<int> disposingReaderProvider(
    [](Ref& ref) {
        ++buildLog.builds["disposingReader"];
        ref.onDispose([] { ++buildLog.disposals["disposingReader"]; });
        return ref.watch(disposingProvider) + 100;
    },
    {.autoDispose = true, .name = "disposingReader"});

const Provider<int> keptProvider(
    [](Ref& ref) {
        ++buildLog.builds["kept"];
        ref.onDispose([] { ++buildLog.disposals["kept"]; });
        return 7;
    },
    {.name = "kept"});

const ProviderFamily<Provider<std::string>, std::string> greetingFamily(
    [](Ref& ref, const std::string& name) {
        ++buildLog.builds["greeting:" + name];
        return "hello " + name + " #" + std::to_string(ref.watch(counterProvider));
    },
    {.name = "greeting"});

class ProviderContainerTest : public ::testing::Test {
  protected:
    void SetUp() override { buildLog.reset(); }
};

TEST_F(ProviderContainerTest, ProvidersAreBuiltOnFirstReadOncePerContainer) {
    ProviderContainer container;
    EXPECT_FALSE(container.exists(doubledProvider));
    EXPECT_EQ(buildLog.builds["doubled"], 0);

    EXPECT_EQ(container.read(doubledProvider), 0);
    EXPECT_EQ(container.read(doubledProvider), 0);
    EXPECT_TRUE(container.exists(doubledProvider));
    EXPECT_TRUE(container.exists(counterProvider));  // built because doubled watched it
    EXPECT_EQ(buildLog.builds["doubled"], 1);
    EXPECT_EQ(buildLog.builds["counter"], 1);

    // Another app root holds its own state.
    ProviderContainer other;
    other.read(counterProvider.notifier()).set(5);
    EXPECT_EQ(other.read(doubledProvider), 10);
    EXPECT_EQ(container.read(doubledProvider), 0);
    EXPECT_EQ(buildLog.builds["counter"], 2);
}

TEST_F(ProviderContainerTest, WatchersHearRebuildsOfDependentsAndUnchangedValuesStopThePropagation) {
    ProviderContainer container;
    QObject watcher;
    std::vector<int> doubledSeen;
    std::vector<std::string> signSeen;
    EXPECT_EQ(container.watch(doubledProvider, &watcher, [&](int v) { doubledSeen.push_back(v); }), 0);
    EXPECT_EQ(container.watch(signProvider, &watcher, [&](const std::string& v) { signSeen.push_back(v); }), "+");

    auto& counter = container.read(counterProvider.notifier());
    counter.increment();
    counter.increment();
    EXPECT_EQ(doubledSeen, (std::vector<int>{2, 4}));
    EXPECT_EQ(buildLog.builds["doubled"], 3);
    // nonNegative rebuilt on each change but stayed true, so sign never rebuilt.
    EXPECT_EQ(buildLog.builds["nonNegative"], 3);
    EXPECT_EQ(buildLog.builds["sign"], 1);
    EXPECT_TRUE(signSeen.empty());

    counter.set(-3);
    EXPECT_EQ(signSeen, (std::vector<std::string>{"-"}));
    EXPECT_EQ(doubledSeen.back(), -6);
    // Setting the same state again tells nobody.
    counter.set(-3);
    EXPECT_EQ(doubledSeen.size(), 3u);
    EXPECT_EQ(buildLog.builds["counter"], 1);  // the notifier's build ran once
}

TEST_F(ProviderContainerTest, AnUnwatchedDependentIsRebuiltAtItsNextRead) {
    ProviderContainer container;
    EXPECT_EQ(container.read(doubledProvider), 0);
    container.read(counterProvider.notifier()).set(21);
    EXPECT_EQ(buildLog.builds["doubled"], 1);  // nothing listens: no eager rebuild
    EXPECT_EQ(container.read(doubledProvider), 42);
    EXPECT_EQ(buildLog.builds["doubled"], 2);

    container.invalidate(keptProvider);  // not built yet: nothing happens
    EXPECT_EQ(container.read(keptProvider), 7);
    container.invalidate(keptProvider);
    EXPECT_EQ(buildLog.disposals["kept"], 1);
    EXPECT_EQ(container.read(keptProvider), 7);
    EXPECT_EQ(buildLog.builds["kept"], 2);
}

TEST_F(ProviderContainerTest, OverridesReplaceProvidersAndTheirReadersSeeTheReplacement) {
    ProviderContainer container({counterProvider.overrideWith([]() -> std::unique_ptr<CounterNotifier> {
                                     return std::make_unique<CounterStartingAtTen>();
                                 }),
                                 keptProvider.overrideWithValue(70)});
    EXPECT_EQ(container.read(keptProvider), 70);
    EXPECT_EQ(buildLog.builds["kept"], 0);
    EXPECT_EQ(container.read(doubledProvider), 20);
    container.read(counterProvider.notifier()).increment();
    EXPECT_EQ(container.read(doubledProvider), 22);

    ProviderContainer withValue({doubledProvider.overrideWithValue(-1)});
    EXPECT_EQ(withValue.read(doubledProvider), -1);
    EXPECT_FALSE(withValue.exists(counterProvider));  // the replacement watches nothing
}

TEST_F(ProviderContainerTest, AChildContainerSharesEverythingButItsOverrides) {
    ProviderContainer parent;
    ProviderContainer child({keptProvider.overrideWithValue(1)}, &parent);
    parent.read(counterProvider.notifier()).set(3);
    EXPECT_EQ(child.read(doubledProvider), 6);  // the parent's instance
    child.read(counterProvider.notifier()).set(4);
    EXPECT_EQ(parent.read(doubledProvider), 8);
    EXPECT_EQ(buildLog.builds["counter"], 1);

    EXPECT_EQ(child.read(keptProvider), 1);
    EXPECT_EQ(parent.read(keptProvider), 7);
}

TEST_F(ProviderContainerTest, FamilyMembersAreKeyedByTheirArgumentAndLiveApart) {
    ProviderContainer container;
    QObject watcher;
    std::vector<std::string> adaSeen;
    container.watch(greetingFamily("ada"), &watcher, [&](const std::string& v) { adaSeen.push_back(v); });
    EXPECT_EQ(container.read(greetingFamily("ada")), "hello ada #0");
    EXPECT_EQ(container.read(greetingFamily("bo")), "hello bo #0");
    EXPECT_EQ(buildLog.builds["greeting:ada"], 1);  // an equal argument finds the same member
    EXPECT_EQ(buildLog.builds["greeting:bo"], 1);

    container.invalidate(greetingFamily("bo"));
    EXPECT_EQ(container.read(greetingFamily("bo")), "hello bo #0");
    EXPECT_EQ(buildLog.builds["greeting:bo"], 2);
    EXPECT_EQ(buildLog.builds["greeting:ada"], 1);

    container.read(counterProvider.notifier()).increment();
    EXPECT_EQ(adaSeen, (std::vector<std::string>{"hello ada #1"}));

    // A whole-family override and a member override: the member wins for its argument.
    ProviderContainer replaced({greetingFamily.overrideWith([](Ref&, const std::string& name) { return "hi " + name; }),
                                greetingFamily("bo").overrideWithValue("member override")});
    EXPECT_EQ(replaced.read(greetingFamily("ada")), "hi ada");
    EXPECT_EQ(replaced.read(greetingFamily("bo")), "member override");
}

TEST_F(ProviderContainerTest, AutoDisposeProvidersGoWithTheirLastWatcherAndTakeUnusedDependenciesAlong) {
    ProviderContainer container;
    auto watcher = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    container.watch(disposingReaderProvider, watcher.get(), [](int) {});
    container.watch(disposingReaderProvider, second.get(), [](int) {});
    container.watch(keptProvider, watcher.get(), [](int) {});
    EXPECT_TRUE(container.exists(disposingProvider));

    watcher.reset();
    turnEventLoop();
    EXPECT_TRUE(container.exists(disposingReaderProvider));  // the second watcher still holds it
    second.reset();
    turnEventLoop();
    EXPECT_FALSE(container.exists(disposingReaderProvider));
    EXPECT_FALSE(container.exists(disposingProvider));
    EXPECT_EQ(buildLog.disposals["disposingReader"], 1);
    EXPECT_EQ(buildLog.disposals["disposing"], 1);
    EXPECT_TRUE(container.exists(keptProvider));  // not auto-dispose
    EXPECT_EQ(buildLog.disposals["kept"], 0);

    // Read without a listener: gone after this turn of the loop, unless a watcher arrives first.
    EXPECT_EQ(container.read(disposingProvider), 0);
    QObject late;
    container.watch(disposingProvider, &late, [](int) {});
    turnEventLoop();
    EXPECT_TRUE(container.exists(disposingProvider));
    EXPECT_EQ(buildLog.builds["disposing"], 2);  // the read's build serves the late watcher
}

TEST_F(ProviderContainerTest, AWatcherDestroyedBeforeAChangeHearsNothingAndReleasesTheProvider) {
    ProviderContainer container;
    int calls = 0;
    auto widget = std::make_unique<QWidget>();
    container.watch(disposingProvider, widget.get(), [&](int) { ++calls; });
    auto& counter = container.read(counterProvider.notifier());
    counter.increment();
    EXPECT_EQ(calls, 1);
    widget.reset();
    counter.increment();  // before the disposal ran
    EXPECT_EQ(calls, 1);
    turnEventLoop();
    EXPECT_FALSE(container.exists(disposingProvider));
    counter.increment();
    EXPECT_EQ(calls, 1);
    // Built for the watch and for the one change heard; the change after the
    // watcher left only marked it stale.
    EXPECT_EQ(buildLog.builds["disposing"], 2);
}

TEST_F(ProviderContainerTest, ASubscriptionClosedByHandStopsItsCallbacks) {
    ProviderContainer container;
    std::vector<int> seen;
    auto subscription = container.listen(
        doubledProvider, [&](int v) { seen.push_back(v); }, true);
    container.read(counterProvider.notifier()).increment();
    subscription->close();
    container.read(counterProvider.notifier()).increment();
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

TEST_F(ProviderContainerTest, ABuildThatThrowsRethrowsOnReadAndRecoversOnRebuild) {
    const Provider<int> failing([](Ref& ref) {
        const int count = ref.watch(counterProvider);
        if (count == 0) throw std::runtime_error("Nothing counted yet.");
        return count;
    });
    const Provider<int> reader([&](Ref& ref) -> int { return ref.watch(failing) + 1; });
    ProviderContainer container;
    try {
        container.read(reader);
        FAIL() << "a failed dependency must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Nothing counted yet.");
    }
    container.read(counterProvider.notifier()).set(2);
    EXPECT_EQ(container.read(reader), 3);
}

// ---- asynchronous providers

TEST_F(ProviderContainerTest, AFutureProviderLoadsThenHoldsItsDataAndDropsTheAnswerOfAnOldBuild) {
    TestGate gate;
    const FutureProvider<int> slow([&gate](Ref& ref) -> QCoro::Task<int> {
        const int base = ref.watch(counterProvider);
        const int opened = co_await gate.next();
        co_return base * 1000 + opened;
    });
    ProviderContainer container;
    QObject watcher;
    std::vector<AsyncState> states;
    const auto first = container.watch(slow, &watcher, [&](const AsyncValue<int>& v) { states.push_back(v.state()); });
    EXPECT_TRUE(first.isLoading());
    EXPECT_EQ(gate.waiting(), 1);

    container.read(counterProvider.notifier()).set(2);  // rebuild while the first build waits
    EXPECT_EQ(gate.waiting(), 2);
    gate.open(5);  // both builds go on; only the second one's answer counts
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.waiting() == 0; }, 2000));
    const auto settled = container.read(slow);
    ASSERT_TRUE(settled.hasValue());
    EXPECT_EQ(settled.value(), 2005);
    EXPECT_EQ(states, (std::vector<AsyncState>{AsyncState::data}));

    const FutureProvider<int> broken([](Ref&) -> QCoro::Task<int> {
        throw std::runtime_error("The store could not be opened.");
        co_return 0;
    });
    const auto failed = container.read(broken);
    ASSERT_TRUE(failed.hasError());
    EXPECT_EQ(failed.errorText(), "The store could not be opened.");
}

TEST_F(ProviderContainerTest, AProviderWaitingForAFutureIsRebuiltWithItsRebuildsNotWhenItsValueArrives) {
    TestGate gate;
    int readerBuilds = 0;
    const FutureProvider<int> source([&gate](Ref&) -> QCoro::Task<int> { co_return co_await gate.next(); });
    const FutureProvider<int> reader([&](Ref& ref) -> QCoro::Task<int> {
        ++readerBuilds;
        auto waiting = ref.watchFuture(source);
        co_return 1 + co_await waiting;
    });
    ProviderContainer container;
    QObject watcher;
    container.watch(reader, &watcher, [](const AsyncValue<int>&) {});
    gate.open(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.read(reader).hasValue(); }, 2000));
    EXPECT_EQ(container.read(reader).value(), 11);
    EXPECT_EQ(readerBuilds, 1);

    container.invalidate(source);
    EXPECT_EQ(readerBuilds, 2);
    EXPECT_TRUE(container.read(reader).isLoading());
    gate.open(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.read(reader).hasValue(); }, 2000));
    EXPECT_EQ(container.read(reader).value(), 21);
    EXPECT_EQ(readerBuilds, 2);
}

TEST_F(ProviderContainerTest, FutureWaitsForTheSettledValueAndReadSettledHonoursItsLimit) {
    TestGate gate;
    const FutureProvider<int> gated([&gate](Ref&) -> QCoro::Task<int> { co_return co_await gate.next(); },
                                    {.autoDispose = true, .name = "gated"});
    ProviderContainer container;

    auto waiting = readSettled(container, gated);
    gate.open(9);
    EXPECT_EQ(orvik_native::bridge::waitForTask(std::move(waiting)), 9);
    turnEventLoop();
    EXPECT_FALSE(container.exists(gated));  // the read's subscription was closed

    auto late = readSettled(container, gated, std::chrono::milliseconds(30));
    try {
        orvik_native::bridge::waitForTask(std::move(late));
        FAIL() << "a value still loading at the limit must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The value did not arrive in time.");
    }
    turnEventLoop();
    EXPECT_FALSE(container.exists(gated));
}

TEST_F(ProviderContainerTest, AStreamProviderPassesEveryValueAndASinkOfAnOldBuildIsIgnored) {
    std::vector<StreamSink<int>> sinks;
    const StreamProvider<int> stream([&sinks](Ref& ref, StreamSink<int> sink) {
        ref.watch(counterProvider);
        sinks.push_back(sink);
    });
    ProviderContainer container;
    QObject watcher;
    std::vector<int> seen;
    container.watch(stream, &watcher, [&](const AsyncValue<int>& v) {
        if (v.hasValue()) seen.push_back(v.value());
    });
    sinks.back().data(1);
    sinks.back().data(2);
    container.read(counterProvider.notifier()).increment();
    ASSERT_EQ(sinks.size(), 2u);
    EXPECT_FALSE(sinks.front().active());
    sinks.front().data(99);
    EXPECT_TRUE(container.read(stream).isLoading());
    sinks.back().error("The list could not be loaded.");
    EXPECT_EQ(container.read(stream).errorText(), "The list could not be loaded.");
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

class SessionNotifier : public AsyncNotifier<std::string> {
  public:
    explicit SessionNotifier(TestGate* gate) : gate_(gate) {}
    QCoro::Task<std::string> build() override {
        const int code = co_await gate_->next();
        co_return "user-" + std::to_string(code);
    }
    void signOut() { setData("nobody"); }

  private:
    TestGate* gate_;
};

TEST_F(ProviderContainerTest, AnAsyncNotifierIsLoadingUntilItsBuildAnswersAndThenTakesNewStates) {
    TestGate gate;
    const AsyncNotifierProvider<SessionNotifier> session([&gate] { return std::make_unique<SessionNotifier>(&gate); });
    ProviderContainer container;
    EXPECT_TRUE(container.read(session).isLoading());
    auto waiting = container.future(session);
    gate.open(4);
    EXPECT_EQ(orvik_native::bridge::waitForTask(std::move(waiting)), "user-4");
    container.read(session.notifier()).signOut();
    EXPECT_EQ(container.read(session).value(), "nobody");
}

TEST_F(ProviderContainerTest, WidgetsFindTheContainerOfTheirAppRoot) {
    ProviderContainer container;
    QWidget root;
    auto* page = new QWidget(&root);
    auto* field = new QWidget(page);
    QWidget stray;
    setProviderContainer(&root, &container);
    EXPECT_EQ(providerContainerOf(field), &container);
    EXPECT_EQ(providerContainerOf(&root), &container);
    EXPECT_EQ(providerContainerOf(&stray), nullptr);
}

}  // namespace provider_container_test
