#pragma once
// The platform plugins every engine of the process gets, in their fixed order.

#include <QString>

#include <vector>

namespace orvik_app::engine {
class PluginRegistry;
}  // namespace orvik_app::engine

namespace orvik_runner {

struct PlatformPlugin {
    QString className;    // the registrar's key
    QString service;      // the kind of plugin
    QString counterpart;  // what serves it in this build; empty when nothing does
};

// All twenty kinds in registration order, with their counterpart on a Linux desktop.
const std::vector<PlatformPlugin>& platformPlugins();
// Registers, in order, every plugin that has a counterpart here.
void registerGeneratedPlugins(orvik_app::engine::PluginRegistry& registry);

}  // namespace orvik_runner
