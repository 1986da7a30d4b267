// The gate's targets, the landing rules and which page a location counts as.
#include "router/gate.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::router;

namespace {

GateInputs signedInShop() {
    GateInputs in;
    in.entryChoice = EntryChoice::pos;
    in.bootstrap = BootstrapState::activeWorkspace;
    return in;
}

std::string show(const std::optional<QString>& value) { return value ? value->toStdString() : "<none>"; }

}  // namespace

TEST(Gate, TargetFollowsTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::function<void(GateInputs&)> change;
        std::optional<QString> target;
    };
    const std::vector<Case> cases{
        {"signed in", [](GateInputs&) {}, std::nullopt},
        {"no entry choice", [](GateInputs& in) { in.entryChoice.reset(); }, "/start"},
        {"no choice wins over a demo",
         [](GateInputs& in) {
             in.entryChoice.reset();
             in.demoRequested = true;
         },
         "/start"},
        {"cloud", [](GateInputs& in) { in.entryChoice = EntryChoice::cloud; }, "/monitor"},
        {"cloud wins over a reset",
         [](GateInputs& in) {
             in.entryChoice = EntryChoice::cloud;
             in.localResetUnderWay = true;
         },
         "/monitor"},
        {"demo", [](GateInputs& in) { in.demoRequested = true; }, "/onboarding"},
        {"reset", [](GateInputs& in) { in.localResetUnderWay = true; }, "/onboarding"},
        {"sample switch", [](GateInputs& in) { in.sampleSwitchUnderWay = true; }, "/onboarding"},
        {"till set-up",
         [](GateInputs& in) {
             in.entryChoice = EntryChoice::till;
             in.lanSetupPending = true;
         },
         "/onboarding"},
        {"lock", [](GateInputs& in) { in.localAuthTarget = QStringLiteral("/lock"); }, "/lock"},
        {"local admin", [](GateInputs& in) { in.localAuthTarget = QStringLiteral("/local-admin"); }, "/local-admin"},
        {"bootstrap loading", [](GateInputs& in) { in.bootstrap = BootstrapState::loading; }, "/onboarding"},
        {"bootstrap failed", [](GateInputs& in) { in.bootstrap = BootstrapState::failed; }, "/onboarding"},
        {"no workspace",
         [](GateInputs& in) {
             in.bootstrap = BootstrapState::noActiveWorkspace;
             in.localAuthTarget = "/lock";
         },
         "/onboarding"},
    };
    for (const Case& c : cases) {
        GateInputs in = signedInShop();
        c.change(in);
        EXPECT_EQ(gateTarget(in), c.target) << c.name << ": " << show(gateTarget(in));
    }
    EXPECT_EQ(entryChoiceText(EntryChoice::till), QStringLiteral("EntryChoice.till"));
}

TEST(Gate, LocationsCountAsTheirPage) {
    struct Case {
        const char* uri;
        std::optional<QString> page;
    };
    const Case cases[] = {
        {"/app/sales/orders", "sales-order-list-all"},
        {"/app/sales/orders?view=unpaid", "sales-order-list-unpaid"},
        {"/app/sales/orders?view=nope", "sales-order-list-all"},
        {"/app/sales/orders/new", "new-sales-order"},
        {"/app/sales/orders/42", "sales-order-list-all"},
        {"/app/sales/orders/42/payment", "customer-payment"},
        {"/app/sales/payments/new/c9", "customer-payment"},
        {"/app/settings/designs/d1@grid", "settings"},
        {"/pos", "pos"},
        {"/pos/display", "pos-display"},
        {"/app/sales/orders/42/nothing", std::nullopt},
        {"/lock", std::nullopt},
        {"/app/unknown", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString uri = QString::fromUtf8(c.uri);
        const QString path = uri.section(QLatin1Char('?'), 0, 0);
        EXPECT_EQ(pageIdForLocation(path, uri), c.page) << c.uri << " -> " << show(pageIdForLocation(path, uri));
    }
}

TEST(Gate, LandingRulesForArrivalsResumesAndRefusals) {
    // Without an arrival: same person stays, another person and the home location go to the landing.
    EXPECT_EQ(arrivalTarget("/app/home", "/app/sales/orders", false), std::nullopt);
    EXPECT_EQ(arrivalTarget("/app/home", "/app/sales/orders", true), QStringLiteral("/app/home"));
    EXPECT_EQ(arrivalTarget("/pos", "/app/home", false), QStringLiteral("/pos"));
    EXPECT_EQ(arrivalTarget("/pos", "/pos", true), std::nullopt);
    // With an arrival: the saved text is compared with the full location, query included.
    EXPECT_EQ(resumeTarget("/app/home", "/app/sales/orders", QStringLiteral("/app/sales/orders?view=unpaid"),
                           "/app/sales/orders"),
              QStringLiteral("/app/sales/orders?view=unpaid"));
    EXPECT_EQ(resumeTarget("/app/home", "/app/sales/orders", QStringLiteral("/app/sales/orders?view=unpaid"),
                           "/app/sales/orders?view=unpaid"),
              std::nullopt);
    EXPECT_EQ(resumeTarget("/pos", "/app/help", std::nullopt, "/app/help"), QStringLiteral("/pos"));
    EXPECT_EQ(resumeTarget("/pos", "/app/help", QString(), "/app/help"), QStringLiteral("/pos"));
    EXPECT_EQ(resumeTarget("/pos", "/pos", std::nullopt, "/pos"), std::nullopt);
    // Refused pages give way to the landing, except support and the landing itself.
    const PageAccessView cashier{[](const QString& id) { return id == "pos" || id == "homepage"; }};
    EXPECT_EQ(refusedPageTarget(cashier, "/pos", "/app/users", "/app/users"), QStringLiteral("/pos"));
    EXPECT_EQ(refusedPageTarget(cashier, "/pos", "/app/sales/orders/4", "/app/sales/orders/4"), QStringLiteral("/pos"));
    EXPECT_EQ(refusedPageTarget(cashier, "/pos", "/app/support", "/app/support"), std::nullopt);
    EXPECT_EQ(refusedPageTarget(cashier, "/app/users", "/app/users", "/app/users"), std::nullopt);
    EXPECT_EQ(refusedPageTarget(cashier, "/pos", "/app/unknown", "/app/unknown"), std::nullopt);
    EXPECT_EQ(refusedPageTarget(std::nullopt, "/pos", "/app/users", "/app/users"), std::nullopt);
}
