// Writing local passwords and PINs: who may write whose, the step-up window, the hub client's
// refusals, and what a write leaves on the credential row.

#include "auth_fixture.hpp"
#include "features/auth/auth_sentences.hpp"
#include "features/auth/credential_rules.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using auth_test::AuthFixture;
using orvik_app::auth::CredentialWriter;
using orvik_app::auth::SignInRequest;
using orvik_native::bridge::waitForTask;
namespace sentences = orvik_app::auth::sentences;

void credentialSignIn(AuthFixture& f, const std::string& userId, const std::string& password) {
    waitForTask(f.controller().signIn(SignInRequest{.password = password, .userId = userId}));
    ASSERT_TRUE(f.controller().session()->signedIn()) << f.controller().session()->notice->message;
}

struct WriteRuleCase {
    const char* name;
    CredentialWriter writer;
    const char* target;
    std::optional<std::string> targetRole;
    const char* refusal;  // nullptr: allowed
};

TEST(CredentialRules, WriteRefusalsInTheirOrder) {
    const CredentialWriter owner{
        .signedInUserId = "u-owner", .signedInRole = "owner", .mayManageUsers = true, .freshProof = true};
    CredentialWriter stale = owner;
    stale.freshProof = false;
    CredentialWriter temporary = owner;
    temporary.forceChange = true;
    temporary.freshProof = false;
    const CredentialWriter admin{
        .signedInUserId = "u-admin", .signedInRole = "admin", .mayManageUsers = true, .freshProof = true};
    const CredentialWriter sales{.signedInUserId = "u-sales", .signedInRole = "sales", .freshProof = true};
    CredentialWriter hubOwner = owner;
    hubOwner.lanClient = true;
    const WriteRuleCase cases[] = {
        {"hub client, own", hubOwner, "u-owner", "owner", sentences::kOwnSecretOnHub},
        {"hub client, other", hubOwner, "u-sales", "sales", sentences::kPeopleOnHub},
        {"nobody signed in", CredentialWriter{}, "u-owner", "owner", nullptr},
        {"temporary password, other", temporary, "u-sales", "sales", sentences::kReplaceTemporaryFirst},
        {"no users.manage", sales, "u-owner2", "sales", sentences::kRoleCannotChangeOthers},
        {"admin on owner", admin, "u-owner", "owner", sentences::kOnlyOwnerChangesOwner},
        {"admin on sales", admin, "u-sales", "sales", nullptr},
        {"owner on owner, fresh", owner, "u-owner2", "owner", nullptr},
        {"owner on owner, stale", stale, "u-owner2", "owner", sentences::kConfirmItIsYou},
        {"own, stale", stale, "u-owner", "owner", sentences::kConfirmItIsYou},
        {"own, fresh", owner, "u-owner", "owner", nullptr},
        {"own, temporary", temporary, "u-owner", "owner", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = orvik_app::auth::credentialWriteRefusal(c.writer, c.target, c.targetRole);
        if (c.refusal) {
            EXPECT_EQ(refusal, std::optional<std::string>(c.refusal));
        } else {
            EXPECT_EQ(refusal, std::nullopt);
        }
    }
}

TEST(CredentialRules, PasswordLengthAndPinShape) {
    EXPECT_EQ(orvik_app::auth::passwordRefusal("seven77"), std::optional<std::string>(sentences::kPasswordTooShort));
    EXPECT_EQ(orvik_app::auth::passwordRefusal("        "), std::nullopt);
    // Counted in UTF-16 units: four two-unit emoji make eight.
    EXPECT_EQ(orvik_app::auth::passwordRefusal("\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91"),
              std::nullopt);
    const struct {
        const char* typed;
        std::optional<std::string> pin;
    } pins[] = {{" 1234 ", "1234"},    {"0000", "0000"},        {"12a4", std::nullopt},
                {"123", std::nullopt}, {"12345", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : pins) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(orvik_app::auth::normalisedPin(c.typed), c.pin);
    }
}

TEST(CredentialRules, SaltsAreFreshSixteenHexDigitsAndHashesOfOneSecretDifferButVerify) {
    std::set<std::string> salts;
    for (int i = 0; i < 50; ++i) {
        const std::string salt = orvik_app::auth::newCredentialSalt();
        ASSERT_EQ(salt.size(), 16u);
        EXPECT_EQ(salt.find_first_not_of("0123456789abcdef"), std::string::npos) << salt;
        salts.insert(salt);
    }
    EXPECT_EQ(salts.size(), 50u);
    namespace core = orvik_bridge::api::domain;
    const std::string a = core::domain_hash_local_secret("2468", orvik_app::auth::newCredentialSalt());
    const std::string b = core::domain_hash_local_secret("2468", orvik_app::auth::newCredentialSalt());
    EXPECT_NE(a, b);
    EXPECT_TRUE(core::domain_verify_local_secret("2468", a));
    EXPECT_TRUE(core::domain_verify_local_secret("2468", b));
    EXPECT_FALSE(core::domain_verify_local_secret("2469", a));
}

TEST(CredentialRules, ProofIsFreshForUnderTwoMinutesOfTheSamePerson) {
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
    const orvik_app::auth::StepUpProof proof{at, "u-1"};
    const struct {
        const char* name;
        std::optional<std::string> user;
        qint64 ageSeconds;
        bool fresh;
    } cases[] = {{"just now", "u-1", 0, true},      {"119 s", "u-1", 119, true},
                 {"120 s", "u-1", 120, false},      {"clock back", "u-1", -1, false},
                 {"someone else", "u-2", 5, false}, {"nobody", std::nullopt, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orvik_app::auth::proofIsFresh(proof, c.user, at.addSecs(c.ageSeconds)), c.fresh);
    }
    EXPECT_FALSE(orvik_app::auth::proofIsFresh(std::nullopt, "u-1", at));
}

TEST(CredentialWrites, OwnPasswordWithinTwoMinutesOfSignInThenConfirmFirst) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.giveSecrets("u-owner", "correct horse");
    credentialSignIn(f, "u-owner", "correct horse");
    EXPECT_TRUE(f.controller().hasFreshProof());
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("battery staple", "u-owner")), std::nullopt);

    f.advance(std::chrono::seconds(121));
    EXPECT_FALSE(f.controller().hasFreshProof());
    EXPECT_EQ(f.controller().stepUpRefusal(), std::optional<std::string>(sentences::kConfirmItIsYou));
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("stapled battery", "u-owner")),
              std::optional<std::string>(sentences::kConfirmItIsYou));

    // Confirming the own password stamps a new proof.
    EXPECT_EQ(waitForTask(f.controller().verifyOwnSecret(std::nullopt, std::string("battery staple"))), std::nullopt);
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("stapled battery", "u-owner")), std::nullopt);
}

TEST(CredentialWrites, TemporaryPasswordMayBeReplacedAnyTimeAndClearsForceChange) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.addUser("u-sales", "Juma", "sales");
    f.giveSecrets("u-owner", "correct horse");
    ASSERT_EQ(waitForTask(f.controller().setLocalPassword("temporary1", "u-sales", true)), std::nullopt);
    credentialSignIn(f, "u-sales", "temporary1");
    EXPECT_TRUE(f.controller().session()->forceChange);
    f.advance(std::chrono::minutes(10));
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("juma's own", "u-sales")), std::nullopt);
    EXPECT_FALSE(f.controller().session()->forceChange);
    EXPECT_FALSE(f.credentialOf("u-sales")->forcePasswordChange());
}

TEST(CredentialWrites, AdminCannotChangeAnOwnerButAnotherOwnerCanAfterStepUp) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.addUser("u-owner2", "Bahati", "owner");
    f.addUser("u-admin", "Chausiku", "admin");
    f.addUser("u-sales", "Juma", "sales");
    for (const char* id : {"u-owner", "u-owner2", "u-admin", "u-sales"}) f.giveSecrets(id, std::string(id) + " secret");

    credentialSignIn(f, "u-admin", "u-admin secret");
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("new owner pw", "u-owner")),
              std::optional<std::string>(sentences::kOnlyOwnerChangesOwner));
    EXPECT_EQ(waitForTask(f.controller().setLocalPin("1357", "u-sales")), std::nullopt);
    waitForTask(f.controller().signOut());

    credentialSignIn(f, "u-sales", "u-sales secret");
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("new admin pw", "u-admin")),
              std::optional<std::string>(sentences::kRoleCannotChangeOthers));
    waitForTask(f.controller().signOut());

    credentialSignIn(f, "u-owner2", "u-owner2 secret");
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("new owner pw", "u-owner")), std::nullopt);
    f.advance(std::chrono::minutes(3));
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("newer owner pw", "u-owner")),
              std::optional<std::string>(sentences::kConfirmItIsYou));
}

TEST(CredentialWrites, PasswordChangeUnlocksButPinChangeDoesNot) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.addUser("u-sales", "Juma", "sales");
    f.giveSecrets("u-owner", "correct horse");
    f.giveSecrets("u-sales", "juma secret", "1357");
    for (int i = 0; i < 5; ++i) waitForTask(f.controller().signIn(SignInRequest{.pin = "0000", .userId = "u-sales"}));
    ASSERT_TRUE(f.credentialOf("u-sales")->lockedUntil());

    ASSERT_EQ(waitForTask(f.controller().setLocalPin(" 2468 ", "u-sales")), std::nullopt);
    auto row = f.credentialOf("u-sales");
    EXPECT_TRUE(row->lockedUntil());
    EXPECT_EQ(row->failedAttemptCount(), 5);
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("2468", *row->pinHash()));

    ASSERT_EQ(waitForTask(f.controller().setLocalPassword("juma new secret", "u-sales")), std::nullopt);
    row = f.credentialOf("u-sales");
    EXPECT_FALSE(row->lockedUntil());
    EXPECT_EQ(row->failedAttemptCount(), 0);
    EXPECT_TRUE(row->pinHash());  // the PIN stays
}

TEST(CredentialWrites, PinWriteRefusalsAndClearing) {
    AuthFixture f;
    f.addUser("u-sales", "Juma", "sales");
    EXPECT_EQ(waitForTask(f.controller().setLocalPin("1234", "u-sales")),
              std::optional<std::string>(sentences::kPasswordBeforePin));
    f.giveSecrets("u-sales", "juma secret", "1357");
    for (const char* bad : {"12a4", "123", "12345"}) {
        EXPECT_EQ(waitForTask(f.controller().setLocalPin(std::string(bad), "u-sales")),
                  std::optional<std::string>(sentences::kPinFourDigits));
    }
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("short", "u-sales")),
              std::optional<std::string>(sentences::kPasswordTooShort));
    ASSERT_EQ(waitForTask(f.controller().setLocalPin(std::nullopt, "u-sales")), std::nullopt);
    EXPECT_FALSE(f.credentialOf("u-sales")->pinHash());
}

TEST(CredentialWrites, HubClientRefusesEveryWriteAndSaysThePinLivesOnTheHub) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.giveSecrets("u-owner", "correct horse");
    credentialSignIn(f, "u-owner", "correct horse");
    f.lanClient = true;
    EXPECT_EQ(waitForTask(f.controller().setLocalPassword("battery staple", "u-owner")),
              std::optional<std::string>(sentences::kOwnSecretOnHub));
    EXPECT_EQ(waitForTask(f.controller().setLocalPin("1234", "u-other")),
              std::optional<std::string>(sentences::kPeopleOnHub));
    EXPECT_EQ(f.controller().stepUpRefusal(), std::optional<std::string>(sentences::kPeopleOnHub));
    EXPECT_EQ(f.controller().stepUpRefusal(false), std::nullopt);
    EXPECT_TRUE(waitForTask(f.controller().signedInUserHasPin()));
}

TEST(CredentialWrites, OwnSecretCheckRefusals) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    EXPECT_EQ(waitForTask(f.controller().verifyOwnSecret(std::string("1234"), std::nullopt)),
              std::optional<std::string>(sentences::kNoLongerSignedIn));
    f.giveSecrets("u-owner", "correct horse");
    credentialSignIn(f, "u-owner", "correct horse");
    EXPECT_FALSE(waitForTask(f.controller().signedInUserHasPin()));
    EXPECT_EQ(waitForTask(f.controller().verifyOwnSecret(std::string("1234"), std::nullopt)),
              std::optional<std::string>(sentences::kNothingToCheck));
    const auto wrong = waitForTask(f.controller().verifyOwnSecret(std::nullopt, std::string("wrong horse")));
    EXPECT_EQ(wrong, std::optional<std::string>(sentences::kWrongPassword));
    EXPECT_EQ(f.credentialOf("u-owner")->failedAttemptCount(), 1);
}

}  // namespace
