#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_domain/auth/local_sign_in.hpp"

namespace orvik_domain::auth {
namespace {

namespace core = orvik_bridge::api::domain;
using namespace std::chrono_literals;

// 2026-03-01T08:00:00.000Z
const std::chrono::system_clock::time_point authNow{std::chrono::seconds(1772352000)};

std::string authIso(std::chrono::system_clock::time_point t) { return orvik_common::time::iso8601_utc(t); }

struct AuthFixture {
    std::vector<LocalSignInAccount> accounts = {
        {"u-owner", "owner", true, "owner@shop.test", "Owner Asha"},
        {"u-admin", "admin", true, "admin@shop.test", "Baraka"},
        {"u-clerk", "sales", true, "clerk", "Clerk Neema"},
        {"u-gone", "admin", false, "gone@shop.test", "Neema"},
    };
    std::vector<LocalCredentialSummary> credentials = {
        {"u-clerk", true, true, std::nullopt, std::nullopt, 0, false, std::nullopt},
        {"u-admin", true, false, std::nullopt, std::nullopt, 2, false, "2026-02-01T00:00:00.000Z"},
        {"u-owner", true, false, "2026-01-01T00:00:00.000Z", std::nullopt, 0, false, std::nullopt},
    };
    std::vector<ManagedUser> users = {
        {"u-owner", "Owner Asha", "owner@shop.test", "owner", true, 4},
        {"u-admin", "Baraka", "admin@shop.test", "admin", true, 2},
        {"u-clerk", "Clerk Neema", "clerk", "sales", true, 1},
    };

    std::vector<core::DomainLocalSignInAccount> coreAccounts(const std::vector<LocalSignInAccount>& list) const {
        std::vector<core::DomainLocalSignInAccount> out;
        for (const auto& a : list) out.push_back({a.id, a.role, a.isActive, a.email, a.name});
        return out;
    }
    std::vector<core::DomainLocalCredentialSummary> coreCredentials(
        const std::vector<LocalCredentialSummary>& list) const {
        std::vector<core::DomainLocalCredentialSummary> out;
        for (const auto& c : list)
            out.push_back({c.userId, c.hasPassword, c.hasPin, c.disabledAt, c.lockedUntil, c.failedAttemptCount,
                           c.forcePasswordChange, c.lastAuthenticatedAt});
        return out;
    }
    std::vector<core::DomainManagedUser> coreUsers() const {
        std::vector<core::DomainManagedUser> out;
        for (const auto& u : users)
            out.push_back({u.id, u.name, u.email, u.role, u.isActive,
                           core::DomainJsValue::of_number(static_cast<double>(u.version))});
        return out;
    }
};

LocalSignInOutcome outcomeOf(const core::DomainLocalSignInOutcome& o) {
    return {o.success, o.message, o.force_password_change, o.failed_attempt_count, o.locked_until};
}

TEST(LocalSignInTest, AttemptsAreTheCoreAnswers) {
    struct Case {
        const char* name;
        LocalCredentialState state;
        std::chrono::system_clock::time_point now;
        bool matches;
    };
    const std::string lockEnds = authIso(authNow + 15min);
    const std::vector<Case> cases = {
        {"right secret", {true, std::nullopt, std::nullopt, 3, true}, authNow, true},
        {"fifth wrong", {true, std::nullopt, std::nullopt, 4, false}, authNow, false},
        {"locked, right secret", {true, std::nullopt, lockEnds, 5, false}, authNow + 5min, true},
        {"lock passed, wrong", {true, std::nullopt, lockEnds, 5, false}, authNow + 16min, false},
        {"lock passed, right", {true, std::nullopt, lockEnds, 5, false}, authNow + 16min, true},
        {"disabled", {true, "2026-01-01T00:00:00.000Z", std::nullopt, 1, false}, authNow, true},
        {"no secret", {false, std::nullopt, std::nullopt, 0, false}, authNow, true},
        {"second wrong", {true, std::nullopt, std::nullopt, 1, false}, authNow, false},
    };
    std::vector<LocalSignInOutcome> outcomes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = attemptLocalSignIn(c.state, c.now, c.matches);
        const core::DomainLocalCredentialState coreState{c.state.hasSecret, c.state.disabledAt, c.state.lockedUntil,
                                                         c.state.failedAttemptCount, c.state.forcePasswordChange};
        EXPECT_EQ(outcome, outcomeOf(core::domain_attempt_local_sign_in(coreState, authIso(c.now), c.matches)));
        outcomes.push_back(outcome);
    }
    const std::optional<std::string> invalid("Account or credential is invalid.");
    const std::optional<std::string> locked("This local account is temporarily locked.");
    EXPECT_EQ(outcomes[0], (LocalSignInOutcome{true, std::nullopt, true, 0, std::nullopt}));
    EXPECT_EQ(outcomes[1], (LocalSignInOutcome{false, invalid, false, 5, lockEnds}));
    EXPECT_EQ(outcomes[2].error, locked);
    EXPECT_EQ(outcomes[2].failedAttemptCount, 5);
    EXPECT_EQ(outcomes[3], (LocalSignInOutcome{false, invalid, false, 6, authIso(authNow + 31min)}));
    EXPECT_EQ(outcomes[4], (LocalSignInOutcome{true, std::nullopt, false, 0, std::nullopt}));
    EXPECT_EQ(outcomes[5], (LocalSignInOutcome{false, invalid, false, 1, std::nullopt})) << "a disabled count stays";
    EXPECT_EQ(outcomes[7].lockedUntil, std::nullopt);
}

TEST(LocalSignInTest, UserResolutionAndRoutingAreTheCoreAnswers) {
    const AuthFixture f;
    struct Lookup {
        std::optional<std::string> email, userId, username;
        std::optional<std::string> expected;
    };
    const std::vector<Lookup> lookups = {
        {std::nullopt, "u-admin", std::nullopt, "u-admin"},
        {std::nullopt, " u-admin ", std::nullopt, "u-admin"},
        {std::nullopt, std::nullopt, "  CLERK neema ", "u-clerk"},
        {std::nullopt, std::nullopt, "ADMIN@shop.test", "u-admin"},
        {std::nullopt, std::nullopt, "U-OWNER", "u-owner"},
        {std::nullopt, std::nullopt, "neema", std::nullopt},
        {" OWNER@SHOP.TEST ", std::nullopt, std::nullopt, "u-owner"},
        {std::nullopt, "u-gone", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", "", "", std::nullopt},
    };
    for (const auto& l : lookups) {
        const auto found = resolveLocalAuthUser(l.email, l.userId, l.username, f.accounts);
        const auto coreFound =
            core::domain_resolve_local_auth_user(f.coreAccounts(f.accounts), l.userId, l.username, l.email);
        ASSERT_EQ(found.has_value(), coreFound.has_value());
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, l.expected);
        if (found) {
            EXPECT_EQ(found->name, coreFound->name);
        }
    }

    struct Route {
        const char* name;
        std::vector<LocalCredentialSummary> credentials;
        const char* status;
        std::optional<std::string> target;
    };
    const std::vector<LocalCredentialSummary> clerkOnly = {f.credentials[0]};
    const std::vector<Route> routes = {
        {"admin credential, signed out", f.credentials, "signed_out", "/lock"},
        {"no privileged credential, signed out", clerkOnly, "signed_out", "/local-admin"},
        {"no privileged credential, setup", clerkOnly, "setup_required", "/local-admin"},
        {"loading", clerkOnly, "loading", "/lock"},
        {"signed in", clerkOnly, "signed_in", std::nullopt},
        {"no credential at all", {}, "signed_out", "/local-admin"},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(localAuthRouteTarget(r.credentials, r.status, f.accounts), r.target);
        EXPECT_EQ(localAuthRouteTarget(r.credentials, r.status, f.accounts),
                  core::domain_local_auth_route_target(f.coreCredentials(r.credentials), r.status,
                                                       f.coreAccounts(f.accounts)));
        EXPECT_EQ(
            hasConfiguredLocalAccount(r.credentials, f.accounts),
            core::domain_has_configured_local_account(f.coreCredentials(r.credentials), f.coreAccounts(f.accounts)));
    }
    EXPECT_TRUE(hasConfiguredLocalAccount(f.credentials, f.accounts)) << "the admin's credential counts";
    EXPECT_FALSE(hasConfiguredLocalAccount(clerkOnly, f.accounts));
}

TEST(LocalSignInTest, UserSavePlansAreTheCoreAnswers) {
    const AuthFixture f;
    const auto owner = f.users[0];
    const auto admin = f.users[1];
    struct Case {
        const char* name;
        std::optional<ManagedUser> actor;
        std::optional<std::set<std::string>> permissions;
        UserPatch patch;
        std::string userId;
        UserSavePlan expected;
    };
    const std::vector<Case> cases = {
        {"rename by owner",
         owner,
         std::nullopt,
         {"  New Name ", std::nullopt, std::nullopt, std::nullopt},
         "u-clerk",
         UserToSave{"New Name", "clerk", "sales", true, 2}},
        {"name cleared, login an e-mail",
         owner,
         std::nullopt,
         {"", std::nullopt, std::nullopt, std::nullopt},
         "u-admin",
         UserToSave{"admin", "admin@shop.test", "admin", true, 3}},
        {"name cleared, login without @",
         owner,
         std::nullopt,
         {" ", std::nullopt, std::nullopt, std::nullopt},
         "u-clerk",
         UserToSave{"clerk", "clerk", "sales", true, 2}},
        {"unknown user", f.users[2], std::nullopt, {}, "u-nobody", UserSaveRefused{"missing"}},
        {"clerk may not manage", f.users[2], std::nullopt, {}, "u-clerk", UserSaveRefused{"forbidden"}},
        {"given permissions decide",
         admin,
         std::set<std::string>{"sales.read"},
         {},
         "u-clerk",
         UserSaveRefused{"forbidden"}},
        {"no actor, no permission check",
         std::nullopt,
         std::set<std::string>{},
         {},
         "u-clerk",
         UserToSave{"Clerk Neema", "clerk", "sales", true, 2}},
        {"blank login",
         owner,
         std::nullopt,
         {std::nullopt, "  ", std::nullopt, std::nullopt},
         "u-clerk",
         UserSaveRefused{"no-email"}},
        {"bad new login",
         owner,
         std::nullopt,
         {std::nullopt, "c", std::nullopt, std::nullopt},
         "u-clerk",
         UserSaveRefused{"invalid-login"}},
        {"login of another",
         owner,
         std::nullopt,
         {std::nullopt, " ADMIN@shop.test", std::nullopt, std::nullopt},
         "u-clerk",
         UserSaveRefused{"login-taken"}},
        {"admin makes an owner",
         admin,
         std::nullopt,
         {std::nullopt, std::nullopt, "owner", std::nullopt},
         "u-clerk",
         UserSaveRefused{"owner-escalation"}},
        {"owner deactivates self",
         owner,
         std::nullopt,
         {std::nullopt, std::nullopt, std::nullopt, false},
         "u-owner",
         UserSaveRefused{"self-deactivation"}},
        {"admin deactivates self",
         admin,
         std::nullopt,
         {std::nullopt, std::nullopt, std::nullopt, false},
         "u-admin",
         UserSaveRefused{"self-deactivation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = planUserSave(c.actor, c.permissions, c.patch, c.userId, f.users);
        EXPECT_EQ(plan, c.expected);
        std::optional<core::DomainManagedUser> actor;
        if (c.actor)
            actor = core::DomainManagedUser{
                c.actor->id,       c.actor->name,
                c.actor->email,    c.actor->role,
                c.actor->isActive, core::DomainJsValue::of_number(static_cast<double>(c.actor->version))};
        std::optional<std::vector<std::string>> permissions;
        if (c.permissions) permissions.emplace(c.permissions->begin(), c.permissions->end());
        const auto corePlan = core::domain_plan_user_save_by_actor(
            actor, permissions, {c.patch.name, c.patch.email, c.patch.role, c.patch.isActive}, c.userId, f.coreUsers());
        if (const auto* saved = std::get_if<UserToSave>(&plan)) {
            EXPECT_EQ(corePlan.kind, "save");
            EXPECT_EQ(*saved, (UserToSave{*corePlan.name, *corePlan.email, *corePlan.role, *corePlan.is_active,
                                          *corePlan.version}));
        } else {
            EXPECT_EQ(std::get<UserSaveRefused>(plan).reason, corePlan.refusal);
        }
    }
    // The only active owner: deactivating it is refused "last-privileged" when
    // another owner acts, "self-deactivation" when it acts on itself.
    const std::vector<ManagedUser> lone = {{"u-owner", "Owner", "owner@shop.test", "owner", true, 4},
                                           {"u-owner2", "Second", "second@shop.test", "owner", false, 1}};
    const auto second = ManagedUser{"u-owner2", "Second", "second@shop.test", "owner", true, 1};
    const UserPatch deactivate{std::nullopt, std::nullopt, std::nullopt, false};
    EXPECT_EQ(planUserSave(second, std::nullopt, deactivate, "u-owner", lone),
              UserSavePlan(UserSaveRefused{"last-privileged"}));
    EXPECT_EQ(planUserSave(lone[0], std::nullopt, deactivate, "u-owner", lone),
              UserSavePlan(UserSaveRefused{"self-deactivation"}));
}

TEST(LocalSignInTest, PermissionListsAreTheCoreAnswers) {
    for (const std::string role : {"owner", "admin", "manager", "sales", "inventory", "viewer", "cashier", ""}) {
        SCOPED_TRACE(role);
        const auto keys = core::domain_permissions_for_role(role);
        EXPECT_EQ(permissionsForRole(role), std::set<std::string>(keys.begin(), keys.end()));
    }
    const std::set<std::string> manager = {
        "app.view",         "sales.read",          "sales.write",       "sales.payments",         "sales.ship",
        "sales.shipManage", "sales.priceOverride", "pos.shift.manage",  "pos.shift.viewVariance", "purchasing.read",
        "purchasing.write", "purchasing.payments", "inventory.read",    "inventory.write",        "inventory.adjust",
        "restaurant.read",  "restaurant.write",    "restaurant.manage", "contacts.read",          "contacts.write",
        "reports.read",     "importExport.manage"};
    EXPECT_EQ(permissionsForRole("manager"), manager);
    std::set<std::string> owner = manager;
    owner.insert({"settings.manage", "users.manage", "users.grantOwner", "sync.manage", "backup.manage"});
    EXPECT_EQ(permissionsForRole("owner"), owner);
    owner.erase("users.grantOwner");
    EXPECT_EQ(permissionsForRole("admin"), owner);
    EXPECT_EQ(permissionsForRole("sales"),
              (std::set<std::string>{"app.view", "sales.read", "sales.write", "sales.payments", "sales.ship",
                                     "pos.shift.manage", "inventory.read", "restaurant.read", "restaurant.write",
                                     "contacts.read", "contacts.write", "reports.read"}));
    EXPECT_EQ(
        permissionsForRole("inventory"),
        (std::set<std::string>{"app.view", "purchasing.read", "purchasing.write", "inventory.read", "inventory.write",
                               "inventory.adjust", "contacts.read", "contacts.write", "reports.read"}));
    EXPECT_EQ(permissionsForRole("viewer"),
              (std::set<std::string>{"app.view", "sales.read", "restaurant.read", "purchasing.read", "inventory.read",
                                     "contacts.read", "reports.read"}));
    EXPECT_TRUE(permissionsForRole("cashier").empty());
    EXPECT_TRUE(permissionsForRole("owner").count("users.grantOwner"));
    EXPECT_FALSE(permissionsForRole("admin").count("users.grantOwner"));

    ASSERT_EQ(posActionPermissions().size(), 9U);
    EXPECT_EQ(posActionPermissions().front().id, "sales.priceOverride");
    EXPECT_EQ(posActionPermissions().back(),
              (PosActionPermission{"pos.approvals.review", "Review POS approvals",
                                   "Approve or deny live refund and ticket-void requests."}));
    EXPECT_EQ(posActionPermissionIds().size(), 9U);
    EXPECT_TRUE(posActionPermissionIds().count("pos.drawer.open"));
    EXPECT_FALSE(posActionPermissionIds().count("pos.ticket"));
}

}  // namespace
}  // namespace orvik_domain::auth
