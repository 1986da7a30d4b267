#include "router/router_view.hpp"

#include <QStackedLayout>

namespace orvik_app::router {

RouterView::RouterView(OrvikRouter* router, ShellFrameHooks shell, QWidget* parent)
    : QWidget(parent), router_(router), hooks_(std::move(shell)) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    connect(router, &OrvikRouter::locationChanged, this, &RouterView::showLocation);
    showLocation();
}

QWidget* RouterView::current() const { return stack_->currentWidget(); }

void RouterView::showLocation() {
    if (!router_) return;
    const Location& location = router_->location();
    const auto match = router_->match(location.path);
    QWidget* page = nullptr;
    if (match && match->route->builder) page = match->route->builder({location, match->parameters});
    if (match && match->route->inShell && hooks_.make && hooks_.show) {
        if (!shell_) {
            shell_ = hooks_.make();
            stack_->addWidget(shell_);
        }
        hooks_.show(shell_, location, page);
        stack_->setCurrentWidget(shell_);
        if (full_) full_->deleteLater();
        return;
    }
    // No view of its own for a location outside the routes: an empty one.
    if (!page) page = new QWidget;
    if (full_) full_->deleteLater();
    full_ = page;
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
}

}  // namespace orvik_app::router
