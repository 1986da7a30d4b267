#pragma once
// The container of an app root: a window sets it on its root object and any
// widget inside finds it through its parents.

class QObject;

namespace orvik_app::providers {

class ProviderContainer;

// Marks root (and everything under it) as using container; the caller keeps
// the container alive for as long as root lives.
void setProviderContainer(QObject* root, ProviderContainer* container);
// The container of the nearest marked object among object and its parents, or null.
ProviderContainer* providerContainerOf(const QObject* object);

}  // namespace orvik_app::providers
