#include "providers/store_providers.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "features/cloud_sync/sync_credentials_provider.hpp"
#include "features/lan_hub/lan_connection_providers.hpp"
#include "features/onboarding/workspace_root_providers.hpp"
#include "orvik_domain/money/money_format.hpp"
#include "orvik_native/workspace/subscription.hpp"
#include "providers/store_handoff.hpp"

namespace orvik_app::providers {

using orvik_native::entities::SettingsEntity;
using orvik_native::workspace::NativeEntityRepository;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::Subscription;
using orvik_native::workspace::WriteWiring;
using Store = std::shared_ptr<NativeWorkspace>;

namespace {

void storeRetire(Store store) { WorkspaceStoreHandoff::instance().retire(std::move(store)); }

// Ends the live list when the build that started it ends.
void storeKeepUntilDisposed(Ref& ref, Subscription subscription) {
    auto held = std::make_shared<Subscription>(std::move(subscription));
    ref.onDispose([held] { held->cancel(); });
}

QCoro::Task<void> storeSendLanFlag(Store store, bool isClient) {
    try {
        auto sending = store->setLanClient(isClient);
        co_await sending;
    } catch (const std::exception& error) {
        qWarning("The LAN-client flag could not be sent: %s", error.what());
    }
}

QCoro::Task<Store> storeOpen(Ref& ref) {
    // Watch every input before the first wait, so a change during the open rebuilds.
    auto bootstrapping = ref.watchFuture(onboarding::workspaceBootstrapProvider);
    auto rooting = ref.watchFuture(onboarding::workspaceRootDirectoryProvider);
    const auto demo = ref.watch(onboarding::demoSessionProvider);
    ref.watch(onboarding::developmentBuildProvider);
    auto lanReading = ref.container().future(lan_hub::lanConnectionProvider);

    auto handoff = WorkspaceStoreHandoff::instance().idle();
    co_await handoff;
    const auto bootstrap = co_await bootstrapping;
    if (!bootstrap.activeWorkspace) throw std::logic_error(kCloudActivationRequired);
    const auto workspace = *bootstrap.activeWorkspace;
    const QString root = co_await rooting;
    // A build replaced while it waited opens nothing: its answer is dropped anyway.
    if (!ref.mounted()) throw std::logic_error("The workspace changed before its store opened.");
    // Sample workspaces are seeded by the demo entry, which holds its session.
    const bool held = demo && demo->holds(workspace, root);
    bool lanClient = false;
    if (!held) {
        try {
            lanClient = (co_await lanReading).has_value();
        } catch (const std::exception&) {
            lanClient = false;  // an unreadable pairing file means no hub
        }
    }
    auto opening = workspace.open(root, lanClient);
    Store store = co_await opening;
    if (!ref.mounted()) {
        storeRetire(store);  // rebuilt or disposed meanwhile: nobody reads this one
        co_return store;
    }
    ref.onDispose([store] { storeRetire(store); });
    // Joining or leaving a hub changes the write wiring without re-opening.
    ref.listen(
        lan_hub::isLanClientProvider,
        [store](bool isClient) {
            if (!store->closed()) storeSendLanFlag(store, isClient);
        },
        true);
    co_return store;
}

QCoro::Task<void> settingsPump(std::shared_ptr<Ref> ref, StreamSink<std::optional<SettingsEntity>> sink) {
    auto repositoryReading = ref->watchFuture(settingsRepositoryProvider);
    std::optional<NativeEntityRepository<SettingsEntity>> repository;
    try {
        repository = co_await repositoryReading;
    } catch (...) {
        sink.error(std::current_exception());
        co_return;
    }
    if (!ref->mounted()) co_return;
    auto stream = repository->watchAll();
    storeKeepUntilDisposed(
        *ref, stream.listen(
                  [sink](const std::vector<SettingsEntity>& rows) {
                      std::optional<SettingsEntity> row;
                      if (!rows.empty()) row = rows.front();
                      orvik_domain::money::setShopCurrency(row ? row->currency() : "TZS");
                      orvik_domain::region::setShopRegion(
                          orvik_domain::region::ShopRegion::fromPayload(row ? row->payload() : std::nullopt));
                      sink.data(std::move(row));
                  },
                  [sink](std::exception_ptr error) { sink.error(std::move(error)); }));
}

template <class T>
QCoro::Task<void> storeCommitPump(std::shared_ptr<Ref> ref, StreamSink<T> sink,
                                  std::function<QCoro::Task<T>(Store)> load, bool dropRepeats) {
    auto storeReading = ref->watchFuture(storeProvider);
    Store store;
    try {
        store = co_await storeReading;
    } catch (...) {
        sink.error(std::current_exception());
        co_return;
    }
    if (!ref->mounted()) co_return;
    auto stream =
        store->watchingEveryCommit<T>([load, weak = std::weak_ptr<NativeWorkspace>(store)]() -> QCoro::Task<T> {
            auto held = weak.lock();
            if (!held) throw std::runtime_error("The workspace store is closed.");
            auto loading = load(held);
            co_return co_await loading;
        });
    auto last = std::make_shared<std::optional<T>>();
    storeKeepUntilDisposed(*ref, stream.listen(
                                     [sink, last, dropRepeats](const T& value) {
                                         if (dropRepeats && *last == value) return;
                                         *last = value;
                                         sink.data(value);
                                     },
                                     [sink](std::exception_ptr error) { sink.error(std::move(error)); }));
}

}  // namespace

const FutureProvider<Store> storeProvider(storeOpen, {.name = "store"});

const FutureProvider<NativeEntityRepository<SettingsEntity>> settingsRepositoryProvider(
    [](Ref& ref) -> QCoro::Task<NativeEntityRepository<SettingsEntity>> {
        auto storeReading = ref.watchFuture(storeProvider);
        const Store store = co_await storeReading;
        co_return store->repository(orvik_native::entities::settingsEntityCodec(), WriteWiring::BusinessWrites);
    },
    {.name = "settingsRepository"});

const StreamProvider<std::optional<SettingsEntity>> settingsProvider(
    [](Ref& ref, StreamSink<std::optional<SettingsEntity>> sink) { settingsPump(ref.self(), sink); },
    {.name = "settings"});

const Provider<std::string> currencyProvider(
    [](Ref& ref) {
        const auto settings = ref.watch(settingsProvider);
        const std::string code =
            settings.hasValue() && settings.value() ? settings.value()->currency() : std::string("TZS");
        orvik_domain::money::setShopCurrency(code);
        return code;
    },
    {.name = "currency"});

const Provider<orvik_domain::region::ShopRegion> shopRegionProvider(
    [](Ref& ref) {
        const auto settings = ref.watch(settingsProvider);
        const std::optional<std::string> payload =
            settings.hasValue() && settings.value() ? settings.value()->payload() : std::nullopt;
        auto region = orvik_domain::region::ShopRegion::fromPayload(payload);
        orvik_domain::region::setShopRegion(region);
        return region;
    },
    {.name = "shopRegion"});

const ProviderFamily<StreamProvider<std::set<std::string>>, std::string> pendingRecordIdsProvider(
    [](Ref& ref, StreamSink<std::set<std::string>> sink, const std::string& table) {
        const bool syncs = ref.watch(cloud_sync::syncCredentialsProvider).has_value();
        const auto lan = ref.watch(lan_hub::lanConnectionProvider);
        const bool paired = lan.hasValue() && lan.value().has_value();
        if (!syncs && !paired) {
            sink.data({});
            return;
        }
        storeCommitPump<std::set<std::string>>(
            ref.self(), sink, [table](Store store) { return store->pendingRecordIds(table); }, true);
    },
    {.name = "pendingRecordIds"});

const StreamProvider<std::int64_t> queuedChangeCountProvider(
    [](Ref& ref, StreamSink<std::int64_t> sink) {
        if (ref.watch(onboarding::demoSessionProvider)) {
            sink.data(0);
            return;
        }
        storeCommitPump<std::int64_t>(
            ref.self(), sink, [](Store store) { return store->pendingMutationCount(); }, false);
    },
    {.name = "queuedChangeCount"});

}  // namespace orvik_app::providers
