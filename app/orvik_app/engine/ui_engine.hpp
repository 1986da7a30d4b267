#pragma once
// The UI engine a host window runs the App in: its channels, its plugins and the root view
// the App's start-up puts into it. Every window of the process (the main window and each
// secondary window) has its own engine, and the App's start-up runs once per engine.

#include "engine/method_channel.hpp"
#include "engine/plugin_registry.hpp"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace orvik_app::engine {

class UiEngine : public QObject {
    Q_OBJECT
  public:
    using EntryPoint = std::function<void(UiEngine&)>;

    // windowArguments: what a secondary window was opened with; empty for the main window.
    explicit UiEngine(QStringList windowArguments = {}, QObject* parent = nullptr);
    ~UiEngine() override;

    // The App's entry point that every new engine runs; the executable sets it once before
    // its first window. Unset (as in tests), an engine runs nothing.
    static void setDefaultEntryPoint(EntryPoint entryPoint);
    static const EntryPoint& defaultEntryPoint();

    BinaryMessenger& messenger() { return messenger_; }
    PluginRegistry& plugins() { return plugins_; }
    const QStringList& windowArguments() const { return windowArguments_; }
    bool isSecondary() const { return !windowArguments_.isEmpty(); }

    // The App's root view; the engine's view shows it filling the window.
    void setRootView(QWidget* root);
    QWidget* rootView() const { return root_; }

    // Drops every channel and the root view; later calls do nothing.
    void shutDown();
    bool isShutDown() const { return shutDown_; }

  signals:
    void rootViewChanged(QWidget* root);
    void shutDownCompleted();

  private:
    QStringList windowArguments_;
    BinaryMessenger messenger_;
    PluginRegistry plugins_;
    QPointer<QWidget> root_;
    bool shutDown_ = false;
};

// The view a host window shows as its content: it owns a new engine and, on the next turn of
// the event loop (after the host has wired its channels and plugins), runs the default entry
// point in it. The engine is shared so that a channel handler may outlive the view.
class EngineView : public QWidget {
    Q_OBJECT
  public:
    explicit EngineView(QStringList windowArguments = {}, QWidget* parent = nullptr);
    const std::shared_ptr<UiEngine>& engine() const { return engine_; }

  private:
    void showRoot(QWidget* root);
    std::shared_ptr<UiEngine> engine_;
};

}  // namespace orvik_app::engine
