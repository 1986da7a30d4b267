// The router over the App's routes, and the one redirect with its arrivals and refreshes.
#include "router/app_routes.hpp"
#include "router/auth_refresh.hpp"
#include "router/orvik_router.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <memory>

using namespace orvik_app::router;

namespace {

// The gate inputs, the session and the till as a test sets them.
struct Device {
    std::optional<QString> gate;
    QString userId = QStringLiteral("u1");
    QString landing = QStringLiteral("/app/home");
    std::optional<PageAccessView> access;
    std::optional<TillArrival> arrival;
    QStringList arrived;
    QStringList recorded;

    std::unique_ptr<AuthRefresh> refresh = std::make_unique<AuthRefresh>(
        [this] {
            return RedirectInputs{gate, userId, landing, access};
        },
        TillArrivals{
            [this](const QString& user) { return arrival && arrival->userId == user ? arrival : std::nullopt; },
            [this](const QString& user) {
                arrived << user;
                arrival.reset();
            }},
        [this](const QString& uri) { recorded << uri; });
    std::unique_ptr<OrvikRouter> router;

    void start(const QString& initial) {
        router = std::make_unique<OrvikRouter>(
            appRoutes({}), [this](const Location& location) { return refresh->redirect(location); }, initial);
        refresh->attach(router.get());
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QString at() const { return router->location().uri; }
    // Sign-in, sign-out and lock as the session's sources report them.
    void gateUp(const QString& target) {
        const auto before = gate;
        gate = target;
        refresh->gateTargetChanged(before, gate);
        settle();
    }
    void signIn(const QString& user, const QString& userLanding) {
        const auto before = gate;
        gate.reset();
        const QString previousUser = userId;
        userId = user;
        landing = userLanding;
        refresh->gateTargetChanged(before, gate);
        refresh->signedInUserChanged(previousUser, user);
        settle();
    }
};

}  // namespace

TEST(Router, PatternsAndLocations) {
    EXPECT_EQ(parseLocation("/a/b?x=1&y").path, QStringLiteral("/a/b"));
    EXPECT_EQ(parseLocation("/a/b?x=1&y").query, QStringLiteral("x=1&y"));
    EXPECT_EQ(parseLocation("/a/b").query, QString());
    const auto match = matchPattern("/app/sales/orders/:id/fulfil", "/app/sales/orders/42/fulfil");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->value("id"), QStringLiteral("42"));
    EXPECT_FALSE(matchPattern("/app/sales/orders/:id", "/app/sales/orders/").has_value());
    EXPECT_FALSE(matchPattern("/app/sales/orders/:id", "/app/sales/orders/4/edit").has_value());
    EXPECT_FALSE(matchPattern("/monitor/:section", "/monitor").has_value());
}

TEST(Router, AppRoutesServePagesDetailsModesAndGates) {
    OrvikRouter router(appRoutes({}), nullptr, QStringLiteral("/app/dashboard"));
    EXPECT_EQ(router.location().uri, QStringLiteral("/app/home"));

    struct Case {
        const char* uri;
        const char* screen;  // what the routed frame names; null: a route without a page frame
        bool inShell;
    };
    const Case cases[] = {
        {"/app/sales/orders?view=unpaid", "SalesOrdersScreen", true},
        {"/app/sales/orders/new", "SalesOrderFormScreen", true},
        {"/app/sales/orders/42/fulfil", "FulfilShipScreen", true},
        {"/app/settings/print-preview/slips", "SlipSettingsScreen", true},
        {"/pos", "PosScreen", false},
        {"/pos/display", "CustomerDisplayScreen", false},
        {"/monitor/sales/7", nullptr, false},
        {"/lock", nullptr, false},
    };
    for (const Case& c : cases) {
        router.go(QString::fromUtf8(c.uri));
        EXPECT_EQ(router.location().uri, QString::fromUtf8(c.uri));
        const auto match = router.match(router.location().path);
        ASSERT_TRUE(match.has_value()) << c.uri;
        EXPECT_EQ(match->route->inShell, c.inShell) << c.uri;
        std::unique_ptr<QWidget> view(match->route->builder({router.location(), match->parameters}));
        if (c.screen) {
            EXPECT_EQ(view->property("screen").toString(), QString::fromUtf8(c.screen)) << c.uri;
        }
    }
    // The view variant follows the query.
    router.go("/app/sales/orders?view=backorders");
    const auto match = router.match(router.location().path);
    std::unique_ptr<QWidget> view(match->route->builder({router.location(), match->parameters}));
    EXPECT_EQ(view->property("variant").toString(), QStringLiteral("backorders"));
    // A location outside every route stays; nothing serves it.
    router.go("/nowhere");
    EXPECT_EQ(router.location().uri, QStringLiteral("/nowhere"));
    EXPECT_FALSE(router.match("/nowhere").has_value());
}

TEST(Router, RouteHooksWrapPagesInTheirLayers) {
    QStringList layers;
    AppRouteViews views;
    views.gated = [&](const std::optional<QString>& location, QWidget* child) {
        layers << QStringLiteral("gated:") + location.value_or("-");
        return child;
    };
    views.lockable = [&](bool lockable, QWidget* child) {
        layers << QStringLiteral("lockable:%1").arg(lockable);
        return child;
    };
    views.pageGate = [&](const QString& pageId, QWidget* child) {
        layers << QStringLiteral("page:") + pageId;
        return child;
    };
    OrvikRouter router(appRoutes(views), nullptr, QStringLiteral("/pos/display"));
    const auto build = [&](const QString& uri) {
        router.go(uri);
        const auto match = router.match(router.location().path);
        std::unique_ptr<QWidget> view(match->route->builder({router.location(), match->parameters}));
        const QStringList seen = layers;
        layers.clear();
        return seen;
    };
    EXPECT_EQ(build("/pos/display"), (QStringList{"page:pos-display", "lockable:0", "gated:-"}));
    EXPECT_EQ(build("/pos"), (QStringList{"page:pos", "lockable:1", "gated:-"}));
    EXPECT_EQ(build("/monitor/a/b"), QStringList{"gated:/monitor/a/b"});
    EXPECT_EQ(build("/app/sales/orders?view=unpaid"), QStringList{"page:sales-order-list-unpaid"});
    EXPECT_EQ(build("/app/purchasing/orders/9/edit"), QStringList{"page:purchase-order-list"});
}

TEST(Router, GateKeepsTheLocationAndSignInLandsByRole) {
    Device d;
    d.gate = QStringLiteral("/start");
    d.start("/app/sales/orders");
    EXPECT_EQ(d.at(), QStringLiteral("/app/sales/orders"));
    EXPECT_TRUE(d.recorded.isEmpty());

    // The same person as last time keeps the open page.
    d.signIn("u1", "/app/home");
    EXPECT_EQ(d.at(), QStringLiteral("/app/sales/orders"));
    EXPECT_EQ(d.arrived, QStringList{"u1"});
    EXPECT_TRUE(d.refresh->landedFor("u1"));

    // Locked: the location stays and nothing is recorded for the till.
    d.router->go("/app/help");
    const qsizetype recorded = d.recorded.size();
    d.gateUp("/lock");
    d.router->go("/app/users");
    EXPECT_EQ(d.at(), QStringLiteral("/app/users"));
    EXPECT_EQ(d.recorded.size(), recorded);
    EXPECT_FALSE(d.refresh->landedFor("u1"));

    // Another person starts on their landing page.
    d.signIn("u2", "/app/home");
    EXPECT_EQ(d.at(), QStringLiteral("/app/home"));
    EXPECT_TRUE(d.refresh->landedFor("u2"));
    EXPECT_EQ(d.recorded.last(), QStringLiteral("/app/home"));

    // A cashier whose landing is the till, signing in at home, goes to the till.
    d.gateUp("/lock");
    d.signIn("u2", "/pos");
    EXPECT_EQ(d.at(), QStringLiteral("/pos"));
}

TEST(Router, GateRoutesRefusedPagesAndLockLandings) {
    Device d;
    d.start("/lock");
    EXPECT_EQ(d.at(), QStringLiteral("/app/home"));
    for (const char* gate : {"/start", "/onboarding", "/local-admin", "/lock"}) {
        d.router->go(QString::fromUtf8(gate));
        EXPECT_EQ(d.at(), QStringLiteral("/app/home")) << gate;
    }
    d.access = PageAccessView{[](const QString& id) { return id == "homepage" || id == "help"; }};
    d.router->go("/app/help");
    EXPECT_EQ(d.at(), QStringLiteral("/app/help"));
    d.router->go("/app/users");
    EXPECT_EQ(d.at(), QStringLiteral("/app/home"));
    d.router->go("/app/support");
    EXPECT_EQ(d.at(), QStringLiteral("/app/support"));
    // The landing changes (the role changed): the open page is checked again.
    d.router->go("/app/help");
    d.access = PageAccessView{[](const QString& id) { return id == "homepage"; }};
    d.refresh->landingChanged();
    EXPECT_EQ(d.at(), QStringLiteral("/app/home"));
    // A role outside the catalogue lands on "/lock": no redirect at all.
    d.landing = QStringLiteral("/lock");
    d.router->go("/app/users");
    EXPECT_EQ(d.at(), QStringLiteral("/app/users"));
    d.router->go("/start");
    EXPECT_EQ(d.at(), QStringLiteral("/start"));
}

TEST(Router, TillArrivalResumesTheSavedLocationAndSettles) {
    Device d;
    d.gate = QStringLiteral("/lock");
    d.start("/pos");
    d.arrival = TillArrival{QStringLiteral("u7"), QStringLiteral("/app/sales/orders?view=unpaid")};
    d.signIn("u7", "/pos");
    EXPECT_EQ(d.at(), QStringLiteral("/app/sales/orders?view=unpaid"));
    EXPECT_EQ(d.arrived, QStringList{"u7"});
    EXPECT_TRUE(d.refresh->landedFor("u7"));
    EXPECT_FALSE(d.refresh->hasPendingArrival());

    // An arrival without a saved location goes to the landing.
    d.gateUp("/lock");
    d.arrival = TillArrival{QStringLiteral("u8"), std::nullopt};
    d.signIn("u8", "/pos");
    EXPECT_EQ(d.at(), QStringLiteral("/pos"));
    EXPECT_EQ(d.arrived, (QStringList{"u7", "u8"}));
    EXPECT_TRUE(d.refresh->switchingFrom("u7"));
}
