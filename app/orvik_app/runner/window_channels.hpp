#pragma once
// The host's method channels: "orvik/window" on the main window's engine and
// "orvik/customer_display/native" on every secondary window's engine. Handlers hold their
// window or view weakly: a channel never keeps a window alive.

#include <QMainWindow>

namespace orvik_app::engine {
class BinaryMessenger;
class EngineView;
}  // namespace orvik_app::engine

namespace orvik_runner {

inline constexpr const char* kWindowChannel = "orvik/window";
inline constexpr const char* kCustomerDisplayChannel = "orvik/customer_display/native";

// "startDrag" starts a system move of the window, "toggleZoom" maximises or restores it; both
// answer success, also once the window is gone. Any other method: not implemented.
void installWindowChannel(orvik_app::engine::BinaryMessenger& messenger, QMainWindow* window);

// "destroy" answers success first, then on a later turn closes the view's window and shuts
// its engine down; once the view is gone it answers not implemented, so the App closes the
// window itself. Any other method: not implemented.
void installCustomerDisplayChannel(orvik_app::engine::EngineView& view);

}  // namespace orvik_runner
