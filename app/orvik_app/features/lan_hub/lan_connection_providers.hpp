#pragma once
// The device's stored LAN hub connection: a device that holds one is a LAN
// client, whose people and credentials live on the hub.

#include <optional>

#include "orvik_native/lan/lan_connection.hpp"
#include "providers/provider.hpp"

namespace orvik_app::lan_hub {

// "lan-connection.json" of the workspace root, or none when there is no file
// or it cannot be read.
extern const providers::FutureProvider<std::optional<orvik_native::lan::LanConnection>> lanConnectionProvider;
// True once the connection is known to exist; false while it loads.
extern const providers::Provider<bool> isLanClientProvider;

}  // namespace orvik_app::lan_hub
