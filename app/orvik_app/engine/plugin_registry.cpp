#include "engine/plugin_registry.hpp"

#include <algorithm>

namespace orvik_app::engine {

void PluginRegistry::registerPlugin(const QString& className, const QString& service) {
    if (hasPlugin(className)) return;
    plugins_.push_back(RegisteredPlugin{className, service});
}

bool PluginRegistry::hasPlugin(const QString& className) const {
    return std::any_of(plugins_.begin(), plugins_.end(),
                       [&](const RegisteredPlugin& plugin) { return plugin.className == className; });
}

QStringList PluginRegistry::classNames() const {
    QStringList names;
    for (const RegisteredPlugin& plugin : plugins_) names << plugin.className;
    return names;
}

}  // namespace orvik_app::engine
