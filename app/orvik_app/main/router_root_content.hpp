#pragma once
// The root view's content from the App's router: the view of the route its location matches,
// followed through every navigation.

#include "main/root_content.hpp"
#include "router/app_routes.hpp"
#include "router/gate.hpp"

#include <functional>

namespace orvik_app::main {

class RouterRootContent : public RootContent {
    Q_OBJECT
  public:
    // Takes the router over as its child.
    explicit RouterRootContent(router::OrvikRouter* router, QObject* parent = nullptr);

    QString location() const override;
    // The matched route's view; an empty page for a location no route shows.
    QWidget* viewFor(const QString& location, QWidget* parent) override;
    router::OrvikRouter& router() const { return *router_; }

  private:
    router::OrvikRouter* router_;
};

// The gate's part of the redirect: to the gate target while there is one, else nowhere.
router::GlobalRedirect gateRedirect(std::function<router::GateInputs()> gateInputs);

// Root content over the App's route table, starting at "/" and redirected by the gate.
RootContentFactory appRouterContent(std::function<router::GateInputs()> gateInputs, router::AppRouteViews views = {});

}  // namespace orvik_app::main
