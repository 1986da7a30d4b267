#pragma once
// The App's application-support folder: "device.json" lives here whatever the
// installation root is. Tests override it with a temporary folder.

#include <QString>

#include "providers/provider.hpp"

namespace orvik_app::providers {

// The writable application-data folder of this user (created when missing).
extern const Provider<QString> appSupportDirectoryProvider;

}  // namespace orvik_app::providers
