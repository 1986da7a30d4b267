#include "platform_support/platform_providers.hpp"

#include "platform_support/platform_support.hpp"

namespace orvik_app::platform_support {

const providers::Provider<QString> hostPlatformProvider([](providers::Ref&) { return hostPlatform(); },
                                                        {.name = "hostPlatform"});

}  // namespace orvik_app::platform_support
