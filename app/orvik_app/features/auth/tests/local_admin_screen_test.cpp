// The local admin screen over a real workspace: the first owner's password and PIN, the
// temporary password, refusals, and its pictures.

#include "auth_fixture.hpp"
#include "auth_screen_support.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "features/auth/auth_sentences.hpp"
#include "features/auth/local_admin_rules.hpp"
#include "features/auth/local_admin_screen.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using auth_test::AuthFixture;
using auth_test::keyed;
using auth_test::tapKeyed;
using auth_test::typeKeyed;
using orvik_app::auth::LocalAdminScreen;
using orvik_app::auth::LocalAdminStep;
using orvik_native::bridge::waitForTask;

TEST(LocalAdminRules, WeakPins) {
    const struct {
        const char* pin;
        bool weak;
    } cases[] = {{"7777", true},  {"0123", true},   {"3210", true},  {"6789", true},  {"1940", true},
                 {"2029", true},  {"1939", false},  {"2030", false}, {"1357", false}, {"2468", false},
                 {"12a4", false}, {"12345", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin);
        EXPECT_EQ(orvik_app::auth::isWeakPin(QString::fromLatin1(c.pin)), c.weak);
    }
}

TEST(LocalAdminRules, PasswordComplaints) {
    using orvik_app::auth::localAdminPasswordComplaint;
    EXPECT_EQ(localAdminPasswordComplaint("seven77", "seven77"),
              std::optional<std::string>(orvik_app::auth::sentences::kPasswordTooShort));
    EXPECT_EQ(localAdminPasswordComplaint("eight888", "eight889"),
              std::optional<std::string>(orvik_app::auth::kPasswordMismatch));
    EXPECT_EQ(localAdminPasswordComplaint("eight888 ", "eight888"),
              std::optional<std::string>(orvik_app::auth::kPasswordMismatch));
    EXPECT_EQ(localAdminPasswordComplaint("eight888", "eight888"), std::nullopt);
}

struct AdminScreen {
    explicit AdminScreen(AuthFixture& f) {
        f.controller().start();
        auth_test::authTurnUntil(
            [&] { return f.controller().session().has_value() && f.controller().accountsLoaded(); });
        screen = std::make_unique<LocalAdminScreen>(f.controller());
        screen->resize(1000, 860);
        screen->show();
        auth_test::authTurnFor(std::chrono::milliseconds(30));
    }
    QWidget* root() { return screen.get(); }
    std::unique_ptr<LocalAdminScreen> screen;
};

TEST(LocalAdminScreen, FirstOwnerSetsPasswordAndAWeakPinTypedTwice) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    AdminScreen s(f);
    ASSERT_TRUE(keyed(s.root(), "localAdmin.cloudDistinction"));

    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.password", "seven77"));
    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.confirmation", "seven77"));
    ASSERT_TRUE(tapKeyed(s.root(), "localAdmin.next"));
    EXPECT_EQ(s.screen->step(), LocalAdminStep::password);
    ASSERT_TRUE(s.screen->notice());
    EXPECT_EQ(s.screen->notice()->message, orvik_app::auth::sentences::kPasswordTooShort);
    ASSERT_TRUE(keyed(s.root(), "localAdmin.notice"));

    // Typing clears the notice; the text typed before is kept.
    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.password", "7"));
    EXPECT_FALSE(s.screen->notice());
    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.confirmation", "7"));
    ASSERT_TRUE(tapKeyed(s.root(), "localAdmin.next"));
    ASSERT_EQ(s.screen->step(), LocalAdminStep::pin);

    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pin") != nullptr; }));
    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.pin", "1984"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pinPad.confirm") != nullptr; }));
    EXPECT_EQ(s.screen->step(), LocalAdminStep::confirm);
    EXPECT_TRUE(keyed(s.root(), "localAdmin.pin.weak"));
    ASSERT_TRUE(typeKeyed(s.root(), "localAdmin.pin", "1984"));

    ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->notice().has_value() && !s.screen->busy(); }));
    EXPECT_EQ(s.screen->notice()->message, "Local admin is ready. Sign in as asha@example.com to continue.");
    const auto row = f.credentialOf("u-owner");
    ASSERT_TRUE(row && row->passwordHash() && row->pinHash());
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("seven777", *row->passwordHash()));
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("1984", *row->pinHash()));
    EXPECT_FALSE(row->forcePasswordChange());
    EXPECT_TRUE(auth_test::authTurnUntil(
        [&] { return f.controller().session()->status == orvik_app::auth::LocalAuthStatus::signedOut; }));
}

TEST(LocalAdminScreen, DifferentPinsGoBackToChoosingAndSkipSavesThePasswordAlone) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    AdminScreen s(f);
    typeKeyed(s.root(), "localAdmin.password", "correct horse");
    typeKeyed(s.root(), "localAdmin.confirmation", "correct horse");
    tapKeyed(s.root(), "localAdmin.next");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pinPad") != nullptr; }));
    typeKeyed(s.root(), "localAdmin.pin", "2580");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pinPad.confirm") != nullptr; }));
    EXPECT_FALSE(keyed(s.root(), "localAdmin.pin.weak"));
    typeKeyed(s.root(), "localAdmin.pin", "2581");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pinPad") != nullptr; }));
    EXPECT_EQ(s.screen->step(), LocalAdminStep::pin);
    auto* pad = qobject_cast<orvik_ui::compact::OrvikPinPad*>(keyed(s.root(), "localAdmin.pinPad"));
    ASSERT_TRUE(pad);
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return pad->error().has_value(); }));
    EXPECT_EQ(*pad->error(), "Those two PINs were different. Choose the PIN again.");
    EXPECT_FALSE(f.credentialOf("u-owner"));  // nothing saved yet

    ASSERT_TRUE(tapKeyed(s.root(), "localAdmin.pin.skip"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->notice().has_value() && !s.screen->busy(); }));
    EXPECT_EQ(s.screen->notice()->tone, orvik_app::auth::AuthTone::info);
    const auto row = f.credentialOf("u-owner");
    ASSERT_TRUE(row && row->passwordHash());
    EXPECT_FALSE(row->pinHash());
}

TEST(LocalAdminScreen, TemporaryPasswordIsReplacedByAPermanentOne) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
    f.giveSecrets("u-owner", "correct horse");
    ASSERT_EQ(waitForTask(f.controller().setLocalPassword("temporary1", "u-sales", true)), std::nullopt);
    waitForTask(f.controller().signIn({.password = "temporary1", .userId = "u-sales"}));
    ASSERT_TRUE(f.controller().session()->forceChange);
    AdminScreen s(f);
    auto* page = keyed(s.root(), "localAdmin.save");
    ASSERT_TRUE(page);
    EXPECT_FALSE(keyed(s.root(), "localAdmin.next"));
    EXPECT_FALSE(keyed(s.root(), "localAdmin.cloudDistinction"));
    typeKeyed(s.root(), "localAdmin.password", "juma's own pw");
    typeKeyed(s.root(), "localAdmin.confirmation", "juma's own pw");
    ASSERT_TRUE(tapKeyed(s.root(), "localAdmin.save"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return !f.controller().session()->forceChange; }))
        << (s.screen->notice() ? s.screen->notice()->message : "no notice");
    const auto row = f.credentialOf("u-sales");
    EXPECT_FALSE(row->forcePasswordChange());
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("juma's own pw", *row->passwordHash()));
}

TEST(LocalAdminScreen, WithoutAnOwnerOrAdminNothingCanBeSaved) {
    AuthFixture f;
    f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
    AdminScreen s(f);
    ASSERT_TRUE(keyed(s.root(), "localAdmin.notice"));
    typeKeyed(s.root(), "localAdmin.password", "correct horse");
    typeKeyed(s.root(), "localAdmin.confirmation", "correct horse");
    ASSERT_TRUE(tapKeyed(s.root(), "localAdmin.save"));
    auth_test::authTurnFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(f.credentials().empty());
}

TEST(LocalAdminScreen, Pictures) {
    for (const QString locale : {"en", "sw"}) {
        for (bool dark : {false, true}) {
            auth_test::AuthPictureMode mode(locale, dark);
            AuthFixture f;
            f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
            AdminScreen s(f);
            typeKeyed(s.root(), "localAdmin.password", "short");
            typeKeyed(s.root(), "localAdmin.confirmation", "short");
            tapKeyed(s.root(), "localAdmin.next");
            auth_test::authTurnFor(std::chrono::milliseconds(350));
            EXPECT_TRUE(auth_test::saveAuthPicture(s.root(), "local-admin", "password", locale, dark));
            typeKeyed(s.root(), "localAdmin.password", "123");
            typeKeyed(s.root(), "localAdmin.confirmation", "123");
            tapKeyed(s.root(), "localAdmin.next");
            ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "localAdmin.pinPad") != nullptr; }));
            auth_test::authTurnFor(std::chrono::milliseconds(350));
            EXPECT_TRUE(auth_test::saveAuthPicture(s.root(), "local-admin", "pin", locale, dark));
        }
    }
}

}  // namespace
