#include "orvik_ui/shell/page_header_claim.hpp"

#include "orvik_ui/shell/route_scope.hpp"

namespace orvik_ui::shell {

void OrvikPageHeaderClaim::publish(const void* state, chrome_actions::OrvikChromeLift lift) {
    if (disposed_) return;
    const bool same = publisher_ == state && lift_ && lift_->sameAs(lift);
    publisher_ = state;
    lift_ = std::move(lift);
    if (!same) emit changed();
}

bool OrvikPageHeaderClaim::reserve(const void* state, const OrvikRouteScope* route) {
    if (disposed_) return false;
    if (reserved_ && reserved_ != state) {
        // The first header on a route wins; a header of a newer current route takes over.
        if (!route || route == reservedRoute_) return false;
        if (!route->isCurrent()) return false;
    }
    reserved_ = state;
    reservedRoute_ = route;
    return true;
}

void OrvikPageHeaderClaim::unreserve(const void* state) {
    if (reserved_ != state) return;
    reserved_ = nullptr;
    reservedRoute_ = nullptr;
}

void OrvikPageHeaderClaim::release(const void* state) {
    unreserve(state);
    if (disposed_ || publisher_ != state) return;
    publisher_ = nullptr;
    lift_.reset();
    emit changed();
}

void OrvikPageHeaderClaim::claimPhoneBars(const void* state) {
    if (disposed_ || phoneBars_ == state) return;
    phoneBars_ = state;
    emit changed();
}

void OrvikPageHeaderClaim::releasePhoneBars(const void* state) {
    if (disposed_ || phoneBars_ != state) return;
    phoneBars_ = nullptr;
    emit changed();
}

void OrvikPageHeaderClaim::dispose() {
    disposed_ = true;
    disconnect(this, &OrvikPageHeaderClaim::changed, nullptr, nullptr);
}

}  // namespace orvik_ui::shell
