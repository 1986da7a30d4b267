#pragma once
// The controls of a frameless desktop window, and who provides them.

#include <QWindow>

namespace orvik_ui::window_frame {

// Window controls that the app shell offers for a frameless window. Requests are
// fire-and-forget: callers never wait for them.
class OrvikWindowControls {
  public:
    virtual ~OrvikWindowControls() = default;
    virtual void startDrag() = 0;       // moves the window with the current pointer
    virtual void toggleMaximize() = 0;  // restores a maximised window, maximises otherwise
    virtual void showSystemMenu() = 0;  // the platform's window menu
};

// The app's window controls; none by default. Start-up sets them for a frameless window;
// the app root wraps itself in the window frame only when some are set.
OrvikWindowControls* windowControlsProvider();
void setWindowControlsProvider(OrvikWindowControls* controls);

// Controls over a QWindow through the window system's own move and state requests.
class OrvikQWindowControls : public OrvikWindowControls {
  public:
    explicit OrvikQWindowControls(QWindow* window) : window_(window) {}
    void startDrag() override;
    void toggleMaximize() override;
    void showSystemMenu() override;
    int systemMenuRequests() const { return systemMenuRequests_; }

  private:
    QWindow* window_;
    int systemMenuRequests_ = 0;
};

}  // namespace orvik_ui::window_frame
