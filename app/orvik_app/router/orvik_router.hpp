#pragma once
// The App's one URL router: a route table, one redirect run on every navigation and on
// refresh, route-level redirects and a shell group whose routes share one frame.

#include "router/route_pattern.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvik_app::router {

// What a route is shown with: the location and its ":name" values.
struct RouteState {
    Location location;
    QHash<QString, QString> parameters;
};

using RouteBuilder = std::function<QWidget*(const RouteState&)>;
// Another location to go to, or none to stay.
using RouteRedirect = std::function<std::optional<QString>(const RouteState&)>;
using GlobalRedirect = std::function<std::optional<QString>(const Location&)>;

struct Route {
    QString pattern;
    RouteBuilder builder;    // absent on a route that only redirects
    RouteRedirect redirect;  // absent: none
    bool inShell = false;    // shown inside the shell frame's nested navigator
};

struct RouteMatch {
    const Route* route = nullptr;
    QHash<QString, QString> parameters;
};

class OrvikRouter : public QObject {
    Q_OBJECT
  public:
    // Redirects that keep sending elsewhere stop after this many steps.
    static constexpr int kRedirectLimit = 8;

    OrvikRouter(std::vector<Route> routes, GlobalRedirect redirect, const QString& initialLocation,
                QObject* parent = nullptr);

    // Resolves the location through the redirects and shows where they end.
    void go(const QString& uri);
    // Runs the redirects again for the current location.
    void refresh();

    const Location& location() const { return location_; }
    // The first route whose pattern matches the path, in table order.
    std::optional<RouteMatch> match(const QString& path) const;
    const std::vector<Route>& routes() const { return routes_; }

  signals:
    // The current location changed (after redirects).
    void locationChanged();

  private:
    QString resolve(const QString& uri) const;
    std::vector<Route> routes_;
    GlobalRedirect redirect_;
    Location location_;
};

}  // namespace orvik_app::router
