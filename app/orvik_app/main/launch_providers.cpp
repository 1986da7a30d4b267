#include "main/launch_providers.hpp"

namespace orvik_app::main {

const providers::Provider<bool> launchedAtLoginProvider([](providers::Ref&) { return false; },
                                                        {.name = "launchedAtLogin"});

providers::ProviderOverride launchedAtLoginOverride(bool atLogin) {
    return launchedAtLoginProvider.overrideWithValue(atLogin);
}

}  // namespace orvik_app::main
