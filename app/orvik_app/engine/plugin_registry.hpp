#pragma once
// The platform plugins registered in one engine, keyed by the plugin's class name in the
// order of registration.

#include <QString>
#include <QStringList>

#include <vector>

namespace orvik_app::engine {

struct RegisteredPlugin {
    QString className;  // the registrar's key
    QString service;    // what the plugin offers the App, e.g. "network connectivity status"
};

class PluginRegistry {
  public:
    // A second registration under the same key is ignored: a registrar exists once per key.
    void registerPlugin(const QString& className, const QString& service);
    bool hasPlugin(const QString& className) const;
    const std::vector<RegisteredPlugin>& plugins() const { return plugins_; }
    QStringList classNames() const;

  private:
    std::vector<RegisteredPlugin> plugins_;
};

}  // namespace orvik_app::engine
