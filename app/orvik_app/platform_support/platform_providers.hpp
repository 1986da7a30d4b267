#pragma once
// The platform checks as providers, so tests and other platforms' builds can override them.

#include "providers/provider.hpp"

#include <QString>

namespace orvik_app::platform_support {

// The host platform's name: "linux" in this build.
extern const providers::Provider<QString> hostPlatformProvider;

}  // namespace orvik_app::platform_support
