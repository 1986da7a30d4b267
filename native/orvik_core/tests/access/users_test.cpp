#include "orvik_core/access/users.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "orvik_core/access/permissions.hpp"
#include "orvik_core/access/workspace_action_permissions.hpp"

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_core::access;

TEST(LoginRulesTest, LoginsAreCheckedAsEmailsOrUsernamesAfterLowerCasing) {
    const struct {
        const char* login;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"Mary.K", nullptr},
        {"  m_k-9 ", nullptr},
        {"mary@shop.co.ke", nullptr},
        {"", "Enter a username or email."},
        {"   ", "Enter a username or email."},
        {"mk", "A username is 3 to 32 letters or numbers, and may also use . _ or -."},
        {"_mary", "A username is 3 to 32 letters or numbers, and may also use . _ or -."},
        {"mary kay", "A username is 3 to 32 letters or numbers, and may also use . _ or -."},
        {"abcdefghijklmnopqrstuvwxyz1234567", "A username is 3 to 32 letters or numbers, and may also use . _ or -."},
        {"mary@shop", "Enter a valid email address."},
        {"@shop.test", "Enter a valid email address."},
        {"mary@shop.", "Enter a valid email address."},
        {"mary@.shop", "Enter a valid email address."},
        {"ma ry@shop.test", "Enter a valid email address."},
        {"m@a@shop.test", "Enter a valid email address."},
    };
    for (const auto& c : cases) {
        const auto refusal = login_format_refusal(c.login);
        if (c.refusal)
            EXPECT_EQ(refusal, c.refusal) << c.login;
        else
            EXPECT_FALSE(refusal.has_value()) << c.login << ": " << *refusal;
    }
}

TEST(LoginRulesTest, InvitationsRefuseInTheirOrder) {
    const Invitation good{"New.Clerk", {"owner@shop.test"}, "sales", "admin", "longenough", "longenough", ""};
    EXPECT_FALSE(user_invite_refusal(good).has_value());
    const struct {
        void (*change)(Invitation&);
        const char* refusal;
    } cases[] = {
        {[](Invitation& i) { i.login = " "; }, "Enter a username or email before inviting."},
        {[](Invitation& i) { i.login = "ab"; }, "A username is 3 to 32 letters or numbers, and may also use . _ or -."},
        {[](Invitation& i) { i.existing_logins.push_back("NEW.clerk"); }, "new.clerk already exists."},
        {[](Invitation& i) { i.role = "owner"; }, "Only owners can add another owner."},
        {[](Invitation& i) {
             i.role = "owner";
             i.inviter_role.reset();
         },
         "Only owners can add another owner."},
        {[](Invitation& i) { i.temporary_password = i.password_confirmation = " short7  "; },
         "Temporary password must be at least 8 characters."},
        {[](Invitation& i) { i.password_confirmation = "longenougH"; }, "Password confirmation does not match."},
        {[](Invitation& i) { i.pin = "123"; }, "PIN must be exactly 4 digits."},
        {[](Invitation& i) { i.pin = "12a4"; }, "PIN must be exactly 4 digits."},
    };
    for (const auto& c : cases) {
        Invitation invitation = good;
        c.change(invitation);
        EXPECT_EQ(user_invite_refusal(invitation), c.refusal);
    }
    Invitation owner_by_owner = good;
    owner_by_owner.role = "owner";
    owner_by_owner.inviter_role = "owner";
    owner_by_owner.pin = " 1234 ";
    EXPECT_FALSE(user_invite_refusal(owner_by_owner).has_value());
}

TEST(UserSavePlanTest, PlansRefuseWhatWouldLockTheWorkspaceOrOverstepTheActor) {
    const std::vector<ManagedUser> users{{"u-owner", "Owner", "owner@shop.test", "owner", true, 4},
                                         {"u-admin", "Admin", "admin@shop.test", "admin", true, 2},
                                         {"u-sales", "Clerk", "clerk", "sales", true, 1}};
    const auto plan = [&](std::optional<ManagedUser> user, UserPatch patch, const char* actor,
                          std::optional<std::vector<std::string>> permissions = std::nullopt) {
        return plan_user_save(user, patch, actor, users, permissions);
    };
    const struct {
        const char* name;
        UserSavePlan result;
        const char* refusal;
    } cases[] = {
        {"clerk may not manage", plan(users[2], {.name = "X"}, "u-sales"), "forbidden"},
        {"given permissions decide", plan(users[2], {.name = "X"}, "u-admin", std::vector<std::string>{"sales.read"}),
         "forbidden"},
        {"gone user", plan(ManagedUser{"u-gone", "", "gone@shop.test", "sales", true, 1}, {}, "u-admin"), "missing"},
        {"blank login", plan(users[2], {.email = "  "}, "u-admin"), "no-email"},
        {"bad login", plan(users[2], {.email = "c"}, "u-admin"), "invalid-login"},
        {"login of another", plan(users[2], {.email = " ADMIN@shop.test"}, "u-owner"), "login-taken"},
        {"self deactivation", plan(users[1], {.is_active = false}, "u-admin"), "self-deactivation"},
        {"admin makes an owner", plan(users[2], {.role = "owner"}, "u-admin"), "owner-escalation"},
        {"admin edits the owner", plan(users[0], {.name = "Boss"}, "u-admin"), "owner-escalation"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.kind, "refused") << c.name;
        EXPECT_EQ(c.result.refusal, c.refusal) << c.name;
        EXPECT_FALSE(user_save_refusal_sentence(*c.result.refusal).empty());
    }

    const std::vector<ManagedUser> lone{{"u-owner", "Owner", "owner@shop.test", "owner", true, 4},
                                        {"u-admin", "Admin", "admin@shop.test", "admin", false, 2}};
    const auto demote = plan_user_save(lone[0], {.role = "manager"}, "u-owner", lone, std::nullopt);
    EXPECT_EQ(demote.refusal, "last-privileged");

    const auto saved = plan(users[2], {.email = " Clerk2 ", .role = "manager"}, "u-admin");
    EXPECT_EQ(saved.kind, "save");
    EXPECT_EQ(saved.email, "clerk2");
    EXPECT_EQ(saved.name, "Clerk");
    EXPECT_EQ(saved.role, "manager");
    EXPECT_EQ(saved.is_active, true);
    EXPECT_EQ(saved.version, 2.0);

    const auto created = plan(std::nullopt, {.name = "New", .email = "new@shop.test"}, "u-owner");
    EXPECT_EQ(created.kind, "save");
    EXPECT_EQ(created.role, "viewer");
    EXPECT_EQ(created.version, 1.0);
}

TEST(PermissionsTest, RolesAndPagesMapToTheirKeys) {
    EXPECT_EQ(role_permission_list("owner").size(), 27u);
    EXPECT_EQ(role_permission_list("admin").size(), 26u);
    EXPECT_TRUE(role_permission_list("Owner").empty());
    const struct {
        const char* role;
        const char* permission;
        bool held;
    } roles[] = {
        {"owner", "users.grantOwner", true},       {"admin", "users.grantOwner", false},
        {"admin", "users.manage", true},           {"manager", "users.manage", false},
        {"viewer", "sales.write", false},          {"sales", "restaurant.write", true},
        {"inventory", "purchasing.receive", true},  // granted by the action manifest
        {"sales", "purchasing.receive", false},    {"manager", "costs.view", true},
        {"viewer", "costs.view", false},           {"cashier", "app.view", false},
    };
    for (const auto& c : roles)
        EXPECT_EQ(role_has_permission(c.role, c.permission), c.held) << c.role << " " << c.permission;

    const struct {
        const char* page;
        const char* permission;
    } pages[] = {
        {"customer-list", "contacts.read"},
        {"customer-reports", "reports.read"},
        {"sales-quote", "sales.write"},
        {"sales-quote-list", "sales.read"},
        {"sales-order-list", "sales.read"},
        {"new-sales-order", "sales.write"},
        {"invoice-detail", "sales.read"},
        {"new-customer", "contacts.write"},
        {"supplier-list", "contacts.read"},
        {"purchase-order", "purchasing.read"},
        {"purchasing-reports", "reports.read"},
        {"new-purchase-order", "purchasing.write"},
        {"reorder-list", "purchasing.write"},
        {"product-list", "inventory.read"},
        {"new-product", "inventory.write"},
        {"new-product-category", "inventory.write"},
        {"stock-count", "inventory.adjust"},
        {"stock-levels", "inventory.read"},
        {"stock-value", "costs.view"},
        {"inventory-valuation", "reports.read"},
        {"receive-stock", "purchasing.receive"},
        {"requisitions", "purchasing.requisitions.manage"},
        {"pos-requisition", "purchasing.requisitions.create"},
        {"users", "users.manage"},
        {"pos", "app.view"},
        {"", "app.view"},
    };
    for (const auto& c : pages) EXPECT_EQ(permission_for_page(c.page), c.permission) << c.page;
}

}  // namespace

namespace {

TEST(WorkspaceActionTest, CustomRolesGrantOnlyWorkspaceActionsOfTheirFeatures) {
    using nlohmann::json;
    const struct {
        json role;
        const char* key;
        bool granted;
    } cases[] = {
        {{{"id", "role-cashier"}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         true},
        {{{"id", "role-cashier"}, {"permissions", {"expenses.read"}}, {"features", {"pos"}}}, "expenses.read", false},
        {{{"id", "role-cashier"}, {"permissions", {"sales.read"}}, {"features", {"sales"}}}, "sales.read", false},
        {{{"id", "role-cashier"}, {"active", false}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         false},
        {{{"id", "role-cashier"}, {"active", "no"}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         true},
        {{{"id", "role-"}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}}, "expenses.read", false},
        {{{"id", "role-Cashier"}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         false},
        {{{"id", "role-" + std::string(48, 'a')}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         false},
        {{{"id", "role-" + std::string(47, 'a')}, {"permissions", {"expenses.read"}}, {"features", {"expenses"}}},
         "expenses.read",
         true},
        // Saved without a list: the features' legacy grants.
        {{{"id", "role-buyer"}, {"features", {"purchasing"}}}, "purchasing.receive", true},
        {{{"id", "role-buyer"}, {"features", {"purchasing"}}}, "pos.credit.sell", false},
        {{{"id", "role-buyer"}, {"permissions", nullptr}, {"features", {"purchasing"}}}, "purchasing.receive", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvik_core::access::custom_role_has_permission(c.role, c.key), c.granted)
            << c.role.dump() << " " << c.key;
}

}  // namespace

namespace {

TEST(UserSaveByActorTest, ChecksRunInOrderAndTheNameFallsBackToTheLogin) {
    const std::vector<ManagedUser> users{{"u-owner", "Owner", "owner@shop.test", "owner", true, 4},
                                         {"u-admin", "Admin", "admin@shop.test", "admin", true, 2},
                                         {"u-sales", "Clerk", "clerk", "sales", true, 1}};
    const ManagedUser& owner = users[0];
    const ManagedUser& admin = users[1];
    const ManagedUser& clerk = users[2];
    const std::vector<std::string> no_manage{"sales.read"};
    const struct {
        const char* name;
        std::optional<ManagedUser> actor;
        std::optional<std::vector<std::string>> permissions;
        UserPatch patch;
        const char* user_id;
        const char* refusal;  // nullptr: saved
    } cases[] = {
        {"missing before forbidden", clerk, std::nullopt, {}, "u-gone", "missing"},
        {"clerk may not manage", clerk, std::nullopt, {.name = "X"}, "u-sales", "forbidden"},
        {"given permissions decide", admin, no_manage, {.name = "X"}, "u-sales", "forbidden"},
        {"no actor skips the permission check", std::nullopt, no_manage, {.name = "X"}, "u-sales", nullptr},
        {"blank login", owner, std::nullopt, {.email = "  "}, "u-sales", "no-email"},
        {"bad new login", owner, std::nullopt, {.email = "c"}, "u-sales", "invalid-login"},
        {"unchanged login is not re-checked", owner, std::nullopt, {.email = " CLERK "}, "u-sales", nullptr},
        {"login of another", owner, std::nullopt, {.email = " ADMIN@shop.test"}, "u-sales", "login-taken"},
        {"owner deactivates self", owner, std::nullopt, {.is_active = false}, "u-owner", "self-deactivation"},
        {"admin makes an owner", admin, std::nullopt, {.role = "owner"}, "u-sales", "owner-escalation"},
        {"admin edits the owner", admin, std::nullopt, {.name = "Boss"}, "u-owner", "owner-escalation"},
        {"no actor edits the owner", std::nullopt, std::nullopt, {.name = "Boss"}, "u-owner", "owner-escalation"},
    };
    for (const auto& c : cases) {
        const auto plan = plan_user_save_by_actor(c.actor, c.permissions, c.patch, c.user_id, users);
        if (c.refusal) {
            EXPECT_EQ(plan.kind, "refused") << c.name;
            EXPECT_EQ(plan.refusal, std::optional<std::string>(c.refusal)) << c.name;
        } else {
            EXPECT_EQ(plan.kind, "save") << c.name;
        }
    }

    const std::vector<ManagedUser> lone{{"u-owner", "Owner", "owner@shop.test", "owner", true, 4},
                                        {"u-owner2", "Second", "second@shop.test", "owner", true, 1},
                                        {"u-admin", "Admin", "admin@shop.test", "admin", false, 2}};
    const std::vector<ManagedUser> only_owner{lone[0], lone[2]};
    EXPECT_EQ(plan_user_save_by_actor(lone[1], std::nullopt, {.is_active = false}, "u-owner", only_owner).refusal,
              "last-privileged");
    EXPECT_EQ(plan_user_save_by_actor(lone[1], std::nullopt, {.is_active = false}, "u-owner", lone).kind, "save");

    const struct {
        UserPatch patch;
        const char* user_id;
        const char* name;
    } names[] = {
        {{.name = "  Neema K "}, "u-sales", "Neema K"},
        {{.name = ""}, "u-admin", "admin"},
        {{.name = "   "}, "u-sales", "clerk"},
    };
    for (const auto& n : names) {
        const auto plan = plan_user_save_by_actor(owner, std::nullopt, n.patch, n.user_id, users);
        EXPECT_EQ(plan.name, std::optional<std::string>(n.name)) << n.name;
    }
    // A stored login with nothing before its "@" is kept (it is not re-checked) and names the user "User".
    const std::vector<ManagedUser> odd{{"u-odd", "", "@shop.test", "sales", true, 1}, owner};
    EXPECT_EQ(plan_user_save_by_actor(owner, std::nullopt, {.name = " "}, "u-odd", odd).name, "User");

    const auto saved =
        plan_user_save_by_actor(owner, std::nullopt, {.email = " Clerk2 ", .role = "manager"}, "u-sales", users);
    EXPECT_EQ(saved.kind, "save");
    EXPECT_EQ(saved.email, "clerk2");
    EXPECT_EQ(saved.name, "Clerk");
    EXPECT_EQ(saved.role, "manager");
    EXPECT_EQ(saved.is_active, true);
    EXPECT_EQ(saved.version, 2.0);
}

}  // namespace
