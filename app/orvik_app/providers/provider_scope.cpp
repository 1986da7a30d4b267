#include "providers/provider_scope.hpp"

#include <QObject>
#include <QVariant>

namespace orvik_app::providers {
namespace {
constexpr const char* kProviderScopeProperty = "orvikProviderContainer";
}

void setProviderContainer(QObject* root, ProviderContainer* container) {
    root->setProperty(kProviderScopeProperty, QVariant::fromValue(static_cast<void*>(container)));
}

ProviderContainer* providerContainerOf(const QObject* object) {
    for (const QObject* at = object; at; at = at->parent()) {
        const QVariant marked = at->property(kProviderScopeProperty);
        if (marked.isValid()) return static_cast<ProviderContainer*>(marked.value<void*>());
    }
    return nullptr;
}

}  // namespace orvik_app::providers
