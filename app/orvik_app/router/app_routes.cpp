#include "router/app_routes.hpp"

#include "page_registry/page_registry.hpp"

#include <QWidget>

namespace orvik_app::router {

namespace pr = orvik_app::page_registry;

namespace {

QWidget* appRoutesGated(const AppRouteViews& views, const std::optional<QString>& location, QWidget* child) {
    return views.gated ? views.gated(location, child) : child;
}

QWidget* appRoutesPage(const AppRouteViews& views, const QString& pageId, QWidget* view) {
    return views.pageGate ? views.pageGate(pageId, view) : view;
}

}  // namespace

std::vector<Route> appRoutes(const AppRouteViews& views) {
    std::vector<Route> routes;
    for (const char* pattern : {"/monitor", "/monitor/:section", "/monitor/:section/:id"}) {
        routes.push_back({QString::fromUtf8(pattern), [views](const RouteState& state) {
                              return appRoutesGated(views, state.location.path, new QWidget);
                          }});
    }
    for (const char* pattern : {"/start", "/onboarding", "/lock", "/local-admin"}) {
        const QString path = QString::fromUtf8(pattern);
        routes.push_back({path, [views, path](const RouteState&) {
                              QWidget* screen = views.gateScreen ? views.gateScreen(path) : new QWidget;
                              return appRoutesGated(views, std::nullopt, screen);
                          }});
    }
    for (const pr::OrvikModeRoute& mode : pr::orvikModeRoutes()) {
        routes.push_back({mode.path, [views, &mode](const RouteState&) {
                              QWidget* page = appRoutesPage(views, mode.id, mode.builder());
                              const bool lockable = mode.id != QStringLiteral("pos-display");
                              if (views.lockable) page = views.lockable(lockable, page);
                              return appRoutesGated(views, std::nullopt, page);
                          }});
    }
    Route dashboard{QStringLiteral("/app/dashboard"), nullptr,
                    [](const RouteState&) { return std::optional<QString>(QStringLiteral("/app/home")); }, true};
    routes.push_back(dashboard);
    for (const pr::OrvikPage* page : pr::routablePages()) {
        routes.push_back({page->path,
                          [views, page](const RouteState& state) {
                              const pr::OrvikPage& shown = pr::routedPage(*page, state.location.uri);
                              return appRoutesPage(views, shown.id, shown.builder());
                          },
                          nullptr, true});
    }
    for (const pr::OrvikDetailRoute& detail : pr::orvikDetailRoutes()) {
        routes.push_back({detail.path,
                          [views, &detail](const RouteState& state) {
                              std::optional<QString> id;
                              if (state.parameters.contains(QStringLiteral("id")))
                                  id = state.parameters.value(QStringLiteral("id"));
                              return appRoutesPage(views, detail.pageId, detail.builder(id));
                          },
                          nullptr, true});
    }
    return routes;
}

}  // namespace orvik_app::router
