#pragma once
// The in-process channel of the host's main window ("orvik/window").

#include <QPointer>
#include <QString>
#include <QWindow>

#include <optional>

namespace orvik_ui::window_frame {

// Answers the host window's method names: "startDrag" starts a system move of the window,
// "toggleZoom" maximises or restores it; anything else answers "not implemented".
class OrvikWindowChannel {
  public:
    static constexpr const char* kName = "orvik/window";
    static OrvikWindowChannel& instance();

    void setWindow(QWindow* window) { window_ = window; }
    QWindow* window() const { return window_; }

    // None on success, else the failure text ("not implemented" for an unknown method).
    std::optional<QString> invoke(const QString& method);
    const QString& lastMethod() const { return lastMethod_; }

  private:
    QPointer<QWindow> window_;
    QString lastMethod_;
};

}  // namespace orvik_ui::window_frame
