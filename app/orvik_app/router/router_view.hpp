#pragma once
// Shows the router's current location: routes inside the shell keep one shell frame and
// swap only its page (the shell's nested navigator); other routes fill the view.

#include "router/orvik_router.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace orvik_app::router {

struct ShellFrameHooks {
    std::function<QWidget*()> make;  // the shell frame, made at the first shell route
    std::function<void(QWidget* frame, const Location& location, QWidget* page)> show;
};

class RouterView : public QWidget {
    Q_OBJECT
  public:
    RouterView(OrvikRouter* router, ShellFrameHooks shell, QWidget* parent = nullptr);
    QWidget* shellFrame() const { return shell_; }
    // What the view shows now: the shell frame or a full-view route's widget.
    QWidget* current() const;

  private:
    void showLocation();
    QPointer<OrvikRouter> router_;
    ShellFrameHooks hooks_;
    QStackedLayout* stack_ = nullptr;
    QPointer<QWidget> shell_;
    QPointer<QWidget> full_;
};

}  // namespace orvik_app::router
