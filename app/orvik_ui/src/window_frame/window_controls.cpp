#include "orvik_ui/window_frame/window_controls.hpp"

#include "orvik_ui/window_frame/window_channel.hpp"

namespace orvik_ui::window_frame {

namespace {
OrvikWindowControls*& windowControlsSlot() {
    static OrvikWindowControls* controls = nullptr;
    return controls;
}

void windowToggleMaximized(QWindow* window) {
    if (!window) return;
    if (window->windowStates() & Qt::WindowMaximized)
        window->showNormal();
    else
        window->showMaximized();
}
}  // namespace

OrvikWindowControls* windowControlsProvider() { return windowControlsSlot(); }
void setWindowControlsProvider(OrvikWindowControls* controls) { windowControlsSlot() = controls; }

void OrvikQWindowControls::startDrag() {
    if (window_) window_->startSystemMove();
}
void OrvikQWindowControls::toggleMaximize() { windowToggleMaximized(window_); }
// Qt offers no portable window menu; the request is counted so the shell can show its own.
void OrvikQWindowControls::showSystemMenu() { ++systemMenuRequests_; }

OrvikWindowChannel& OrvikWindowChannel::instance() {
    static OrvikWindowChannel channel;
    return channel;
}

std::optional<QString> OrvikWindowChannel::invoke(const QString& method) {
    lastMethod_ = method;
    if (method == QLatin1String("startDrag")) {
        if (window_) window_->startSystemMove();
        return std::nullopt;
    }
    if (method == QLatin1String("toggleZoom")) {
        windowToggleMaximized(window_);
        return std::nullopt;
    }
    return QStringLiteral("not implemented");
}

}  // namespace orvik_ui::window_frame
