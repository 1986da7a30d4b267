#include <memory>

#include "providers/provider.hpp"

namespace orvik_app::providers {

std::shared_ptr<const void> newProviderOrigin() { return std::make_shared<const char>('\0'); }

}  // namespace orvik_app::providers
