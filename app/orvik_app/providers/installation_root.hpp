#pragma once
// The installation root: the App's application-support folder, holding
// "workspace.json", "device.json" and the workspaces. Tests override it with
// a temporary folder.

#include <QString>

#include "providers/provider.hpp"

namespace orvik_app::providers {

// The writable application-data folder of this user (created when missing).
extern const Provider<QString> installationRootProvider;

}  // namespace orvik_app::providers
