#include "router/orvik_router.hpp"

#include <QtGlobal>

namespace orvik_app::router {

OrvikRouter::OrvikRouter(std::vector<Route> routes, GlobalRedirect redirect, const QString& initialLocation,
                         QObject* parent)
    : QObject(parent), routes_(std::move(routes)), redirect_(std::move(redirect)) {
    location_ = parseLocation(resolve(initialLocation));
}

std::optional<RouteMatch> OrvikRouter::match(const QString& path) const {
    for (const Route& route : routes_)
        if (auto parameters = matchPattern(route.pattern, path)) return RouteMatch{&route, *parameters};
    return std::nullopt;
}

QString OrvikRouter::resolve(const QString& uri) const {
    QString current = uri;
    for (int step = 0; step < kRedirectLimit; ++step) {
        const Location location = parseLocation(current);
        std::optional<QString> next;
        if (redirect_) next = redirect_(location);
        if (!next || *next == current) {
            next.reset();
            const auto found = match(location.path);
            if (found && found->route->redirect) next = found->route->redirect({location, found->parameters});
            if (next && *next == current) next.reset();
        }
        if (!next) return current;
        current = *next;
    }
    qWarning("Router: redirects did not settle; staying at %s", qPrintable(current));
    return current;
}

void OrvikRouter::go(const QString& uri) {
    const QString target = resolve(uri);
    if (target == location_.uri) return;
    location_ = parseLocation(target);
    emit locationChanged();
}

void OrvikRouter::refresh() { go(location_.uri); }

}  // namespace orvik_app::router
