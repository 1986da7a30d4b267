#pragma once
// The App's entry point, run once in every engine of the process: it prepares the process in
// a fixed order and then either leaves the engine to the customer display or starts the App.

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik_ui::window_frame {
class OrvikWindowControls;
}  // namespace orvik_ui::window_frame

namespace orvik_app::engine {
class UiEngine;
}  // namespace orvik_app::engine

namespace orvik_app::main {

using WindowControls = std::shared_ptr<orvik_ui::window_frame::OrvikWindowControls>;

// The steps of the start-up that reach other subsystems, in the order they run. Defaults are
// the real ones; tests replace them to watch the order.
struct StartupSteps {
    // Answers once orvik_bridge takes calls; nothing opens a workspace before it.
    std::function<QCoro::Task<void>()> bridgeReady;
    // Installs the workspace before-open hook and starts one run of it, not awaited.
    std::function<void()> installBeforeOpenHook;
    // Registers the licence notices of the receipt printer fonts.
    std::function<void()> registerPrinterFontNotices;
    // Moves data left by an older install; never fails.
    std::function<void()> migrateLegacyData;
    // True when this engine became the customer display window and already runs its app.
    std::function<QCoro::Task<bool>(engine::UiEngine&)> runCustomerDisplayWindowIfNeeded;
    // Controls of a frameless window, or none when the host window keeps its title bar.
    std::function<QCoro::Task<WindowControls>(const QStringList&)> initFramelessWindow;
    // Starts the root view in the engine.
    std::function<void(engine::UiEngine&, WindowControls)> runApp;

    static StartupSteps defaults();
};

QCoro::Task<void> orvikMain(engine::UiEngine& engine, QStringList arguments,
                            StartupSteps steps = StartupSteps::defaults());

// Hands the feedback service a fresh scan-sound player, publishes the window controls and
// puts the root view into the engine.
void runOrvikApp(engine::UiEngine& engine, WindowControls controls);

// The entry point the executable gives every engine: orvikMain over the process's arguments.
void runMainInEngine(engine::UiEngine& engine);

// This build's answer: the Linux host window keeps its own title bar, so none.
QCoro::Task<WindowControls> initFramelessWindow(const QStringList& arguments);

}  // namespace orvik_app::main
