#include "main/router_root_content.hpp"

#include <QWidget>

namespace orvik_app::main {

RouterRootContent::RouterRootContent(router::OrvikRouter* router, QObject* parent)
    : RootContent(parent), router_(router) {
    router_->setParent(this);
    connect(router_, &router::OrvikRouter::locationChanged, this, [this] { emit locationChanged(location()); });
}

QString RouterRootContent::location() const { return router_->location().uri; }

QWidget* RouterRootContent::viewFor(const QString& location, QWidget* parent) {
    const router::Location shown = router::parseLocation(location);
    QWidget* view = nullptr;
    if (const auto match = router_->match(shown.path); match && match->route->builder)
        view = match->route->builder(router::RouteState{shown, match->parameters});
    if (!view) view = new QWidget;
    view->setParent(parent);
    return view;
}

router::GlobalRedirect gateRedirect(std::function<router::GateInputs()> gateInputs) {
    return [gateInputs = std::move(gateInputs)](const router::Location& location) -> std::optional<QString> {
        const std::optional<QString> target = router::gateTarget(gateInputs());
        if (target && location.path != *target) return target;
        return std::nullopt;
    };
}

RootContentFactory appRouterContent(std::function<router::GateInputs()> gateInputs, router::AppRouteViews views) {
    return [gateInputs = std::move(gateInputs), views = std::move(views)](QObject* parent) -> RootContent* {
        auto* router = new router::OrvikRouter(router::appRoutes(views), gateRedirect(gateInputs), QStringLiteral("/"));
        return new RouterRootContent(router, parent);
    };
}

}  // namespace orvik_app::main
