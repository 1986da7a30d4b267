// Signing in with a password or PIN against the workspace's credential rows: the lock-out
// sequence, what is written, and how the session is re-derived.

#include "auth_fixture.hpp"
#include "features/auth/auth_sentences.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using auth_test::AuthFixture;
using orvik_app::auth::AuthTone;
using orvik_app::auth::LocalAuthStatus;
using orvik_app::auth::SignInRequest;
using orvik_native::bridge::waitForTask;
namespace sentences = orvik_app::auth::sentences;

std::string signInNotice(AuthFixture& f, SignInRequest request) {
    waitForTask(f.controller().signIn(std::move(request)));
    const auto& session = f.controller().session();
    return session && session->notice ? session->notice->message : std::string();
}

bool signInTurnUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST(LocalSignIn, FirstOwnerPasswordTurnsSetupIntoSignedOut) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    waitForTask(f.controller().refresh());
    ASSERT_TRUE(f.controller().session());
    EXPECT_EQ(f.controller().session()->status, LocalAuthStatus::setupRequired);

    f.giveSecrets("u-owner", "correct horse");
    waitForTask(f.controller().refresh());
    EXPECT_EQ(f.controller().session()->status, LocalAuthStatus::signedOut);
    const auto row = f.credentialOf("u-owner");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id(), "cred-u-owner");
    EXPECT_EQ(row->companyId(), auth_test::kAuthCompany);
    EXPECT_EQ(row->version(), 1);
    // "<16 hex>:<128 hex>", and never the secret itself.
    ASSERT_TRUE(row->passwordHash());
    EXPECT_EQ(row->passwordHash()->size(), 16u + 1u + 128u);
    EXPECT_EQ(row->passwordHash()->find("correct horse"), std::string::npos);
}

TEST(LocalSignIn, PasswordMatchesByNameEmailOrIdIgnoringCaseAndBlanks) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "Asha@Example.com");
    f.giveSecrets("u-owner", "correct horse");
    for (const auto& typed : {"  ASHA@example.com ", "asha mrema", "U-OWNER"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(signInNotice(f, SignInRequest{.password = "correct horse", .username = typed}), sentences::kSignedIn);
        EXPECT_TRUE(f.controller().session()->signedIn());
        EXPECT_EQ(f.controller().session()->user->id(), "u-owner");
        waitForTask(f.controller().signOut());
        EXPECT_FALSE(f.controller().session()->signedIn());
    }
    EXPECT_EQ(f.credentialOf("u-owner")->failedAttemptCount(), 0);
}

TEST(LocalSignIn, UnknownPersonIsRefusedAndNothingIsWritten) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    f.addUser("u-gone", "Baraka", "manager", "baraka@example.com", false);
    f.giveSecrets("u-owner", "correct horse");
    f.giveSecrets("u-gone", "another secret");
    const auto before = f.credentials();
    for (const auto& typed : {"nobody@example.com", "baraka@example.com"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(signInNotice(f, SignInRequest{.password = "another secret", .username = typed}),
                  sentences::kWrongPassword);
        EXPECT_EQ(f.controller().session()->notice->tone, AuthTone::error);
    }
    EXPECT_EQ(signInNotice(f, SignInRequest{.email = "nobody@example.com", .pin = "1234"}), sentences::kWrongPin);
    EXPECT_EQ(f.credentials(), before);
}

TEST(LocalSignIn, PinLockOutSequenceWarnsLocksAndLetsInAfterFifteenMinutes) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema", "sales", "neema@example.com");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    const SignInRequest wrong{.pin = "1111", .userId = "u-cashier"};
    const SignInRequest right{.pin = "2468", .userId = "u-cashier"};

    for (int attempt = 1; attempt <= 3; ++attempt) EXPECT_EQ(signInNotice(f, wrong), sentences::kWrongPin);
    EXPECT_EQ(signInNotice(f, wrong), sentences::kPinOneMoreTry);
    const std::string fifth = signInNotice(f, wrong);
    EXPECT_EQ(fifth, sentences::kTooManyTries);
    EXPECT_EQ(fifth.find("1111"), std::string::npos);
    auto row = f.credentialOf("u-cashier");
    EXPECT_EQ(row->failedAttemptCount(), 5);
    EXPECT_EQ(row->lockedUntil(), std::optional<std::string>("2026-03-02T09:15:00.000Z"));

    // The right PIN inside the lock: refused alike, count unchanged.
    f.advance(std::chrono::minutes(14));
    EXPECT_EQ(signInNotice(f, right), sentences::kTooManyTries);
    EXPECT_EQ(f.credentialOf("u-cashier")->failedAttemptCount(), 5);

    // After the lock the right PIN signs in and resets the count ...
    f.advance(std::chrono::minutes(2));
    EXPECT_EQ(signInNotice(f, right), sentences::kSignedIn);
    row = f.credentialOf("u-cashier");
    EXPECT_EQ(row->failedAttemptCount(), 0);
    EXPECT_FALSE(row->lockedUntil());
    EXPECT_EQ(row->lastAuthenticatedAt(), std::optional<std::string>("2026-03-02T09:16:00.000Z"));
    waitForTask(f.controller().signOut());

    // ... and the version rose once per attempt.
    EXPECT_EQ(row->version(), 2 + 7);
}

TEST(LocalSignIn, OneWrongTryAfterAnExpiredLockLocksAgainAtOnce) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema", "sales");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    for (int attempt = 0; attempt < 5; ++attempt) signInNotice(f, SignInRequest{.pin = "0000", .userId = "u-cashier"});
    f.advance(std::chrono::minutes(16));
    EXPECT_EQ(signInNotice(f, SignInRequest{.pin = "0000", .userId = "u-cashier"}), sentences::kTooManyTries);
    EXPECT_EQ(f.credentialOf("u-cashier")->failedAttemptCount(), 6);
    EXPECT_TRUE(f.credentialOf("u-cashier")->lockedUntil());
}

TEST(LocalSignIn, TypedPinGetsNoLockWarningAndUncountedRefusalsReadLikeWrongSecrets) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema", "sales", "neema@example.com");
    f.addUser("u-pinless", "Juma", "sales", "juma@example.com");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    f.giveSecrets("u-pinless", "juma secret");
    // Typed rather than picked: the fourth wrong PIN does not announce the lock.
    for (int attempt = 0; attempt < 3; ++attempt) signInNotice(f, SignInRequest{.pin = "1111", .username = "neema"});
    EXPECT_EQ(signInNotice(f, SignInRequest{.pin = "1111", .username = "neema"}), sentences::kWrongPin);

    // A PIN sign-in for a person with no PIN: refused, not counted.
    EXPECT_EQ(signInNotice(f, SignInRequest{.pin = "1234", .userId = "u-pinless"}), sentences::kWrongPin);
    EXPECT_EQ(f.credentialOf("u-pinless")->failedAttemptCount(), 0);
}

TEST(LocalSignIn, SignInsAndFailuresAreAudited) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema", "sales");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    for (int attempt = 0; attempt < 5; ++attempt) signInNotice(f, SignInRequest{.pin = "0000", .userId = "u-cashier"});
    f.advance(std::chrono::minutes(20));
    signInNotice(f, SignInRequest{.password = "neema secret", .userId = "u-cashier"});
    auto count = [&](const std::string& action) {
        const auto actions = f.auditActions();
        return std::count(actions.begin(), actions.end(), action);
    };
    ASSERT_TRUE(signInTurnUntil([&] { return count("auth.signed_in") == 1; }));
    EXPECT_EQ(count("auth.sign_in_failed"), 5);
    EXPECT_EQ(count("auth.locked_out"), 1);
    EXPECT_EQ(count("auth.credential_changed"), 2);  // the password and the PIN
}

TEST(LocalSignIn, ResolutionKeepsTheSessionWithTheFreshRowAndDropsASwitchedOffPerson) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner");
    f.giveSecrets("u-owner", "correct horse");
    signInNotice(f, SignInRequest{.password = "correct horse", .userId = "u-owner"});
    ASSERT_TRUE(f.controller().session()->signedIn());

    f.addUser("u-owner", "Asha M. Mrema", "owner");
    waitForTask(f.controller().refresh());
    ASSERT_TRUE(f.controller().session()->signedIn());
    EXPECT_EQ(f.controller().session()->user->name(), "Asha M. Mrema");
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kSignedIn);

    f.addUser("u-owner", "Asha M. Mrema", "owner", "", false);
    waitForTask(f.controller().refresh());
    EXPECT_EQ(f.controller().session(), orvik_app::auth::signedOutSession());
}

TEST(LocalSignIn, ErrorNoticeSurvivesAReloadOfUsers) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.giveSecrets("u-owner", "correct horse");
    signInNotice(f, SignInRequest{.password = "wrong horse", .userId = "u-owner"});
    waitForTask(f.controller().refresh());
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kWrongPassword);
}

TEST(LocalSignIn, CloudProvenOwnerIsSignedInOnceAndMustSetAPassword) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.addUser("u-sales", "Juma", "sales");
    f.pendingCloud().set("u-sales");  // not an owner or admin: ignored and cleared
    waitForTask(f.controller().refresh());
    EXPECT_FALSE(f.controller().session()->signedIn());
    EXPECT_FALSE(f.pendingCloud().userId());

    f.pendingCloud().set("u-owner");
    waitForTask(f.controller().refresh());
    ASSERT_TRUE(f.controller().session()->signedIn());
    EXPECT_TRUE(f.controller().session()->forceChange);
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kSignedInWithCloud);
    EXPECT_FALSE(f.pendingCloud().userId());
}

TEST(LocalSignIn, LiveWatchResolvesTheSessionWhenCredentialsAppear) {
    AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.controller().start();
    ASSERT_TRUE(signInTurnUntil([&] { return f.controller().session().has_value(); }));
    EXPECT_EQ(f.controller().session()->status, LocalAuthStatus::setupRequired);
    f.giveSecrets("u-owner", "correct horse");
    EXPECT_TRUE(signInTurnUntil([&] { return f.controller().session()->status == LocalAuthStatus::signedOut; }));
}

}  // namespace
