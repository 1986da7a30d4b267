#pragma once
// The launched-at-login flag as a provider: false unless the start-up overrides it.

#include "providers/provider.hpp"

namespace orvik_app::main {

extern const providers::Provider<bool> launchedAtLoginProvider;

// The override the start-up puts into the app's provider scope.
providers::ProviderOverride launchedAtLoginOverride(bool atLogin);

}  // namespace orvik_app::main
