#pragma once
// The App's route table: gate routes, mode routes and the shell group of registry pages.

#include "router/orvik_router.hpp"

#include <functional>
#include <optional>

class QWidget;

namespace orvik_app::router {

// The views the routes wrap their pages in; each hook absent passes its child through.
struct AppRouteViews {
    // The in-place gate around a route; `location` is set only on monitor routes.
    std::function<QWidget*(const std::optional<QString>& location, QWidget* child)> gated;
    // The session-lock layer of the till's mode pages.
    std::function<QWidget*(bool lockable, QWidget* child)> lockable;
    // The page gate of a page id, inside the subtree keyed by the active till person.
    std::function<QWidget*(const QString& pageId, QWidget* view)> pageGate;
    // The screens of the gate routes: "/start", "/onboarding", "/lock", "/local-admin".
    std::function<QWidget*(const QString& gateRoute)> gateScreen;
};

// Every route in table order. Shell routes carry `inShell`; their frame belongs to the view.
std::vector<Route> appRoutes(const AppRouteViews& views);

}  // namespace orvik_app::router
