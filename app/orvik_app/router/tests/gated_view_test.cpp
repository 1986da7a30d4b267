// The gate screen stands in place of the routed content and goes when the gate clears.
#include "router/auth_refresh.hpp"
#include "router/gated_view.hpp"

#include <gtest/gtest.h>

#include <QApplication>

using namespace orvik_app::router;

TEST(GatedView, ShowsTheTargetsScreenInPlaceAndKeepsTheChild) {
    GateState gate;
    std::vector<std::pair<std::optional<QString>, std::optional<QString>>> changes;
    QObject::connect(
        &gate, &GateState::targetChanged,
        [&](const std::optional<QString>& a, const std::optional<QString>& b) { changes.emplace_back(a, b); });
    QStringList made;
    const auto named = [&made](const char* name) {
        return [&made, name] {
            made << QString::fromUtf8(name);
            auto* screen = new QWidget;
            screen->setObjectName(QString::fromUtf8(name));
            return screen;
        };
    };
    GateScreens screens;
    screens.entryChoice = named("entry");
    screens.onboarding = named("onboarding");
    screens.localAdmin = named("localAdmin");
    screens.lock = named("lock");
    screens.cloudMonitor = [&made](const QString& location) {
        made << QStringLiteral("monitor:") + location;
        return new QWidget;
    };
    auto* child = new QWidget;
    GatedView view(&gate, screens, std::nullopt, QStringLiteral("/app/sales/orders"), child);
    EXPECT_EQ(view.gateScreen(), nullptr);

    struct Step {
        GateInputs inputs;
        const char* screen;  // null: the child shows
    };
    GateInputs signedIn;
    signedIn.entryChoice = EntryChoice::pos;
    signedIn.bootstrap = BootstrapState::activeWorkspace;
    GateInputs locked = signedIn;
    locked.localAuthTarget = QStringLiteral("/lock");
    GateInputs repair = signedIn;
    repair.localAuthTarget = QStringLiteral("/local-admin");
    GateInputs cloud = signedIn;
    cloud.entryChoice = EntryChoice::cloud;
    const Step steps[] = {{GateInputs{}, "entry"},
                          {cloud, "monitor:/app/sales/orders"},
                          {locked, "lock"},
                          {repair, "localAdmin"},
                          {signedIn, nullptr}};
    for (const Step& step : steps) {
        made.clear();
        gate.setInputs(step.inputs);
        QApplication::processEvents();
        if (step.screen) {
            ASSERT_NE(view.gateScreen(), nullptr) << step.screen;
            EXPECT_EQ(made, QStringList{QString::fromUtf8(step.screen)});
        } else {
            EXPECT_EQ(view.gateScreen(), nullptr);
        }
        EXPECT_EQ(view.child(), child);
    }
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes.back().first, QStringLiteral("/local-admin"));
    EXPECT_EQ(changes.back().second, std::nullopt);
    // The same target again changes nothing.
    gate.setInputs(signedIn);
    EXPECT_EQ(changes.size(), 5u);

    // The router's refresh follows the gate: a gate coming up clears the landing.
    AuthRefresh refresh(
        [&gate] {
            return RedirectInputs{gate.target(), QStringLiteral("u1"), "/app/home", {}};
        },
        {}, nullptr);
    refresh.follow(&gate);
    int notified = 0;
    QObject::connect(&refresh, &AuthRefresh::notify, [&] { ++notified; });
    refresh.redirect(parseLocation("/app/help"));
    EXPECT_TRUE(refresh.hasPendingArrival());
    gate.setInputs(locked);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(refresh.hasPendingArrival());
    EXPECT_FALSE(refresh.landedFor("u1"));
}
