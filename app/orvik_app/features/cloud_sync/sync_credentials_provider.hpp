#pragma once
// Whether this device syncs with the cloud: the endpoints and token of the
// workspace settings' "sync" section.

#include <optional>

#include "orvik_domain/settings/settings_fronts.hpp"
#include "providers/provider.hpp"

namespace orvik_app::cloud_sync {

// None while the settings load, without a settings row, or when the row's
// payload holds no usable "sync" section.
extern const providers::Provider<std::optional<orvik_domain::settings::CloudSyncCredentials>> syncCredentialsProvider;

}  // namespace orvik_app::cloud_sync
