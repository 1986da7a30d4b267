#pragma once
// The open store of the device's active workspace and what the whole App
// derives from it directly: the settings row with the shop currency and
// region, the records still waiting to be sent and the queued change count.
// None of these is disposed when unwatched; each is rebuilt when what it
// watches changes, so switching, setting up or leaving a workspace re-opens
// everything that depends on the store.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "orvik_domain/region/shop_region.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "providers/provider.hpp"

namespace orvik_app::providers {

inline constexpr const char* kCloudActivationRequired = "Cloud activation is required before opening a workspace.";

// Fails with kCloudActivationRequired (a std::logic_error) when no workspace is active.
extern const FutureProvider<std::shared_ptr<orvik_native::workspace::NativeWorkspace>> storeProvider;
extern const FutureProvider<orvik_native::workspace::NativeEntityRepository<orvik_native::entities::SettingsEntity>>
    settingsRepositoryProvider;
// The first settings row, or none; sets the shop currency and region on every list.
extern const StreamProvider<std::optional<orvik_native::entities::SettingsEntity>> settingsProvider;
// The row's currency, or "TZS" without a row or while loading.
extern const Provider<std::string> currencyProvider;
extern const Provider<orvik_domain::region::ShopRegion> shopRegionProvider;
// Ids of the table's records with entries in the outbox; the empty set, and
// no store opened for it, on a device with neither cloud sync nor a LAN hub.
extern const ProviderFamily<StreamProvider<std::set<std::string>>, std::string> pendingRecordIdsProvider;
// The outbox size after every commit; 0 during a demo.
extern const StreamProvider<std::int64_t> queuedChangeCountProvider;

}  // namespace orvik_app::providers
