#include "window_channels.hpp"

#include "engine/method_channel.hpp"
#include "engine/ui_engine.hpp"

#include "orvik_ui/window_frame/window_channel.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace orvik_runner {

using orvik_app::engine::MethodResult;

void installWindowChannel(orvik_app::engine::BinaryMessenger& messenger, QMainWindow* window) {
    QPointer<QMainWindow> weakWindow = window;
    messenger.setMethodCallHandler(kWindowChannel, [weakWindow](const QString& method, const QVariant&) {
        if (method != QLatin1String("startDrag") && method != QLatin1String("toggleZoom"))
            return MethodResult::notImplemented();
        // The kit's window channel does the moving; it is pointed at the window still alive.
        auto& channel = orvik_ui::window_frame::OrvikWindowChannel::instance();
        channel.setWindow(weakWindow ? weakWindow->windowHandle() : nullptr);
        if (weakWindow) channel.invoke(method);
        return MethodResult::success();
    });
}

void installCustomerDisplayChannel(orvik_app::engine::EngineView& view) {
    QPointer<orvik_app::engine::EngineView> weakView = &view;
    view.engine()->messenger().setMethodCallHandler(
        kCustomerDisplayChannel, [weakView](const QString& method, const QVariant&) {
            if (method != QLatin1String("destroy") || !weakView) return MethodResult::notImplemented();
            QPointer<QWidget> window = weakView->window();
            std::weak_ptr<orvik_app::engine::UiEngine> engine = weakView->engine();
            QTimer::singleShot(0, QCoreApplication::instance(), [window, engine] {
                if (window) window->close();
                if (const auto alive = engine.lock()) alive->shutDown();
            });
            return MethodResult::success();
        });
}

}  // namespace orvik_runner
