#include "providers/provider_ref.hpp"

#include <stdexcept>
#include <utility>

#include "providers/provider_element.hpp"

namespace orvik_app::providers {

ProviderElement* Ref::requireMounted() const {
    if (!element_) throw std::logic_error("The provider was rebuilt or disposed; its old build cannot read providers.");
    return element_;
}

ProviderContainer& Ref::container() const {
    requireMounted();
    return *container_;
}

void Ref::onDispose(std::function<void()> disposer) { requireMounted()->disposers_.push_back(std::move(disposer)); }

void Ref::invalidateSelf() {
    if (element_) element_->invalidate();
}

}  // namespace orvik_app::providers
