#include "orvik_core/access/local_sign_in.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "orvik_core/access/local_credential.hpp"

namespace {

using namespace orvik_core::access;

TEST(LocalCredentialTest, SecretsVerifyAcrossNormalisationFormsAndNeverAgainstBrokenStoredTexts) {
    const std::string salt = "0123456789abcdef0123456789abcdef";
    const std::string stored = hash_local_secret("1234", salt);
    EXPECT_EQ(stored.substr(0, salt.size() + 1), salt + ":");
    EXPECT_EQ(stored.size(), salt.size() + 1 + 128);
    EXPECT_EQ(hash_local_secret("1234", salt), stored);
    EXPECT_EQ(stored.find("1234", salt.size()), std::string::npos);

    // Each pair differs only by its normalisation form.
    const struct {
        const char* typed;
        const char* hashed;
    } same[] = {
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94", "1234"},  // full-width digits
        {"cafe\xCC\x81", "caf\xC3\xA9"},                               // e + combining acute / precomposed
        {"\xEF\xAC\x81ne", "fine"},                                    // the fi ligature
        {"\xE2\x85\xA0V", "IV"},                                       // roman numeral one
    };
    for (const auto& c : same)
        EXPECT_TRUE(verify_local_secret(c.typed, hash_local_secret(c.hashed, "salt"))) << c.hashed;

    EXPECT_FALSE(verify_local_secret("1235", stored));
    for (const std::string& broken :
         {std::string("nocolon"), ":" + stored.substr(salt.size() + 1), salt + ":", stored + "0",
          stored.substr(0, stored.size() - 1), std::string(""), salt + ":" + std::string(128, 'g')})
        EXPECT_FALSE(verify_local_secret("1234", broken)) << broken;
}

CredentialState with_secret() {
    CredentialState state;
    state.has_secret = true;
    return state;
}

TEST(LocalSignInTest, FiveWrongSecretsLockForFifteenMinutesAndOnlySuccessResetsTheCount) {
    CredentialState state = with_secret();
    const std::string now = "2026-05-01T10:00:00.000Z";
    for (int attempt = 1; attempt <= 4; ++attempt) {
        const auto outcome = attempt_local_sign_in(state, now, false);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.message, kCredentialInvalid);
        EXPECT_EQ(outcome.failed_attempt_count, attempt);
        EXPECT_FALSE(outcome.locked_until.has_value());
        state.failed_attempt_count = outcome.failed_attempt_count;
    }
    const auto fifth = attempt_local_sign_in(state, now, false);
    EXPECT_EQ(fifth.failed_attempt_count, 5);
    EXPECT_EQ(fifth.locked_until, "2026-05-01T10:15:00.000Z");
    state.failed_attempt_count = 5;
    state.locked_until = fifth.locked_until;

    const auto during = attempt_local_sign_in(state, "2026-05-01T10:14:59.999Z", true);
    EXPECT_FALSE(during.success);
    EXPECT_EQ(during.message, kAccountLocked);
    EXPECT_EQ(during.failed_attempt_count, 5);

    const auto wrong_after = attempt_local_sign_in(state, "2026-05-01T10:20:00.000Z", false);
    EXPECT_EQ(wrong_after.failed_attempt_count, 6);
    EXPECT_EQ(wrong_after.locked_until, "2026-05-01T10:35:00.000Z");

    const auto right_after = attempt_local_sign_in(state, "2026-05-01T10:20:00.000Z", true);
    EXPECT_TRUE(right_after.success);
    EXPECT_FALSE(right_after.message.has_value());
    EXPECT_EQ(right_after.failed_attempt_count, 0);
    EXPECT_FALSE(right_after.locked_until.has_value());
}

TEST(LocalSignInTest, DisabledOrMissingSecretsRefuseEvenTheRightSecretAndKeepTheState) {
    CredentialState disabled = with_secret();
    disabled.disabled_at = "2026-01-01T00:00:00Z";
    disabled.failed_attempt_count = 2;
    disabled.force_password_change = true;
    const auto outcome = attempt_local_sign_in(disabled, "2026-05-01T10:00:00Z", true);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, kCredentialInvalid);
    EXPECT_EQ(outcome.failed_attempt_count, 2);
    EXPECT_TRUE(outcome.force_password_change);

    CredentialState empty_disabled = with_secret();
    empty_disabled.disabled_at = "";
    EXPECT_TRUE(attempt_local_sign_in(empty_disabled, "2026-05-01T10:00:00Z", true).success);

    EXPECT_FALSE(attempt_local_sign_in(CredentialState{}, "2026-05-01T10:00:00Z", true).success);
}

TEST(LocalSignInTest, PinsAreUsableOnlyAsFourAsciiDigitsWithAHashAndNoDisabledTime) {
    const struct {
        std::optional<std::string> pin;
        bool has_pin;
        std::optional<std::string> disabled;
        bool usable;
    } cases[] = {
        {"1234", true, std::nullopt, true},
        {"1234", true, "  ", true},
        {"1234", false, std::nullopt, false},
        {"1234", true, "2026-01-01", false},
        {"12a4", true, std::nullopt, false},
        {"12345", true, std::nullopt, false},
        {std::nullopt, true, std::nullopt, false},
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94", true, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(local_pin_is_usable(c.pin, c.has_pin, c.disabled), c.usable) << c.pin.value_or("(none)");
}

TEST(LocalSignInTest, LoginsResolveByIdThenEmailThenNameAmongActiveAccounts) {
    const std::vector<SignInAccount> accounts{
        {"u-old", "sales", false, "mary@shop.test", "Mary"},
        {"u-1", "owner", true, "Owner@Shop.test", "Amina"},
        {"u-2", "sales", true, "mary@shop.test", "Mary K"},
        {"amina", "viewer", true, "viewer@shop.test", "Viewer"},
    };
    const auto id_of = [&](std::optional<std::string> user, std::optional<std::string> login,
                           std::optional<std::string> email) {
        const auto found = resolve_local_auth_user(accounts, user, login, email);
        return found ? found->id : std::string("(none)");
    };
    EXPECT_EQ(id_of(" u-2 ", std::nullopt, std::nullopt), "u-2");
    EXPECT_EQ(id_of("u-old", "mary@shop.test", std::nullopt), "(none)");  // an id given decides alone
    EXPECT_EQ(id_of(std::nullopt, " MARY@shop.test ", std::nullopt), "u-2");
    EXPECT_EQ(id_of(std::nullopt, "Amina", std::nullopt), "amina");  // the id before another's name
    EXPECT_EQ(id_of(std::nullopt, "mary k", std::nullopt), "u-2");
    EXPECT_EQ(id_of("  ", "  ", "owner@shop.test"), "u-1");
    EXPECT_EQ(id_of(std::nullopt, std::nullopt, "nobody@shop.test"), "(none)");
}

TEST(LocalSignInTest, DevicesWithoutAnActiveAdministratorPasswordRouteToTheFirstAdministratorScreen) {
    const std::vector<SignInAccount> accounts{{"u-1", "owner", true, "o@s.test", "O"},
                                              {"u-2", "admin", true, "a@s.test", "A"},
                                              {"u-3", "manager", true, "m@s.test", "M"}};
    const auto summary = [](std::string user, bool password, std::optional<std::string> disabled = std::nullopt) {
        CredentialSummary s;
        s.user_id = std::move(user);
        s.has_password = password;
        s.has_pin = true;
        s.disabled_at = std::move(disabled);
        return s;
    };
    const struct {
        std::vector<CredentialSummary> credentials;
        const char* target;
    } cases[] = {
        {{}, "/local-admin"},
        {{summary("u-1", false)}, "/local-admin"},
        {{summary("u-1", true, "2026-01-01")}, "/local-admin"},
        {{summary("u-1", true, "")}, "/local-admin"},  // any disabled time at all
        {{summary("u-3", true)}, "/local-admin"},
        {{summary("u-2", true)}, "/lock"},
    };
    for (const auto& c : cases) EXPECT_EQ(local_auth_route_target(c.credentials, "signed_out", accounts), c.target);
    EXPECT_EQ(local_auth_route_target({}, "loading", accounts), "/lock");
    EXPECT_EQ(local_auth_route_target({}, "signed_in", accounts), std::nullopt);
}

}  // namespace
