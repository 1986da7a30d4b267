#include "orvik_bridge/api/domain/sign_in.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const domain_walk::WalkGroup kSignInWalk{
    "sign_in", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_hash_local_secret", [] { return domain_hash_local_secret("", "").size() == 129; }},
            {"domain_verify_local_secret", [] { return !domain_verify_local_secret("", ":"); }},
            {"domain_local_pin_is_usable", [] { return !domain_local_pin_is_usable("", false, ""); }},
            {"domain_attempt_local_sign_in",
             [] {
                 const auto outcome = domain_attempt_local_sign_in({}, "not a time", true);
                 return !outcome.success && outcome.message == "Account or credential is invalid.";
             }},
            {"domain_resolve_local_auth_user",
             [] { return !domain_resolve_local_auth_user({}, "", "", "").has_value(); }},
            {"domain_has_configured_local_account", [] { return !domain_has_configured_local_account({}, {}); }},
            {"domain_local_auth_route_target",
             [] { return domain_local_auth_route_target({}, "", {}) == "/local-admin"; }},
            {"domain_login_refusal", [] { return domain_login_refusal("") == "Enter a username or email."; }},
            {"domain_user_invite_refusal",
             [] {
                 return domain_user_invite_refusal("", {}, "", {}, "", "", "") ==
                        "Enter a username or email before inviting.";
             }},
            {"domain_plan_user_save", [] { return domain_plan_user_save({}, {}, "", {}, {}).refusal == "forbidden"; }},
            {"domain_plan_user_save_by_actor",
             [] { return domain_plan_user_save_by_actor({}, {}, {}, "", {}).refusal == "missing"; }},
            {"domain_has_active_privileged_user_after_update",
             [] { return !domain_has_active_privileged_user_after_update({}, {}); }},
            {"domain_permissions_for_role", [] { return domain_permissions_for_role("").empty(); }},
            {"domain_role_has_permission", [] { return !domain_role_has_permission("", ""); }},
            {"domain_permission_for_page", [] { return domain_permission_for_page("") == "app.view"; }},
        };
    }};

TEST(SignInOperationsTest, HashedSecretsVerifyOnlyWithTheirNormalForm) {
    const std::string stored = domain_hash_local_secret("\xEF\xBC\x95\xEF\xBC\x96\xEF\xBC\x97\xEF\xBC\x98",
                                                        "00112233445566778899aabbccddeeff");
    EXPECT_TRUE(domain_verify_local_secret("5678", stored));
    EXPECT_FALSE(domain_verify_local_secret("5679", stored));
    EXPECT_FALSE(domain_verify_local_secret("5678", "00112233445566778899aabbccddeeff"));
}

TEST(SignInOperationsTest, UserVersionsArriveAsTheValueTheyCarry) {
    const std::vector<DomainManagedUser> users{
        {"u-1", "Owner", "owner@shop.test", "owner", true, DomainJsValue::of_number(7)},
        {"u-2", "Clerk", "clerk@shop.test", "sales", true, DomainJsValue::of_text("3")},
        {"u-3", "Temp", "temp@shop.test", "sales", true, DomainJsValue{}}};
    const auto by_number = domain_plan_user_save(users[0], {.name = "Boss"}, "u-1", users, std::nullopt);
    EXPECT_EQ(by_number.kind, "save");
    EXPECT_EQ(by_number.version, 8.0);
    EXPECT_EQ(domain_plan_user_save(users[1], {}, "u-1", users, std::nullopt).version, 4.0);
    EXPECT_EQ(domain_plan_user_save(users[2], {}, "u-1", users, std::nullopt).version, 1.0);

    const auto refused = domain_plan_user_save(users[0], {.is_active = false}, "u-1", users, std::nullopt);
    EXPECT_EQ(refused.kind, "refused");
    EXPECT_EQ(refused.refusal, "self-deactivation");
    EXPECT_FALSE(refused.version.has_value());

    EXPECT_EQ(domain_plan_user_save_by_actor(users[0], std::nullopt, {.name = "Boss"}, "u-1", users).version, 8.0);
    EXPECT_EQ(domain_plan_user_save_by_actor(users[0], std::nullopt, {}, "u-2", users).version, 4.0);
    EXPECT_EQ(domain_plan_user_save_by_actor(std::nullopt, std::nullopt, {.name = ""}, "u-3", users).name, "temp");
}

}  // namespace
