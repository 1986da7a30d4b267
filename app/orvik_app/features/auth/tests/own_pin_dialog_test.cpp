// The own PIN dialog over the sign-in controller: the proof step, choosing the PIN twice,
// refusals on the pad, removing the PIN, and its pictures.

#include "auth_fixture.hpp"
#include "auth_screen_support.hpp"
#include "features/auth/own_pin_dialog.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/compact/pin_pad.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

using auth_test::AuthFixture;
using auth_test::keyed;
using auth_test::tapKeyed;
using auth_test::typeKeyed;
using orvik_app::auth::OwnPinDialog;
using orvik_app::auth::OwnPinStep;
using orvik_app::auth::SignInRequest;
using orvik_native::bridge::waitForTask;

struct PinDialogFixture {
    PinDialogFixture(const std::string& pin) {
        f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
        f.giveSecrets("u-sales", "juma secret", pin);
        waitForTask(f.controller().signIn(SignInRequest{.password = "juma secret", .userId = "u-sales"}));
        f.advance(std::chrono::minutes(5));  // past the step-up window: the dialog's proof must count
        dialog = waitForTask(orvik_app::auth::makeChangeOwnPinDialog(f.controller()));
        dialog->show();
        auth_test::authTurnFor(std::chrono::milliseconds(30));
    }
    orvik_ui::compact::OrvikPinPad* pad() {
        return qobject_cast<orvik_ui::compact::OrvikPinPad*>(keyed(dialog.get(), "auth.ownPin.pad"));
    }
    bool waitStep(OwnPinStep step) {
        return auth_test::authTurnUntil([&] { return dialog->step() == step && !dialog->busy() && pad(); });
    }
    AuthFixture f;
    std::unique_ptr<OwnPinDialog> dialog;
};

TEST(OwnPinDialog, WithoutAPinTheProofIsThePasswordThenThePinTwice) {
    PinDialogFixture d("");
    EXPECT_EQ(d.dialog->step(), OwnPinStep::password);
    EXPECT_FALSE(keyed(d.dialog.get(), "auth.ownPin.remove"));
    ASSERT_TRUE(tapKeyed(d.dialog.get(), "auth.ownPin.next"));
    EXPECT_EQ(d.dialog->passwordRefusal(), std::optional<QString>("Enter a value first."));
    EXPECT_EQ(d.f.credentialOf("u-sales")->failedAttemptCount(), 0);  // not checked

    typeKeyed(d.dialog.get(), "auth.ownPin.password", "not juma");
    tapKeyed(d.dialog.get(), "auth.ownPin.next");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return !d.dialog->busy() && d.dialog->passwordRefusal(); }));
    EXPECT_EQ(*d.dialog->passwordRefusal(), "Wrong username or password.");
    EXPECT_EQ(d.dialog->step(), OwnPinStep::password);

    auto* field = qobject_cast<QLineEdit*>(keyed(d.dialog.get(), "auth.ownPin.password"));
    ASSERT_TRUE(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // the refused text is kept; type over it
    typeKeyed(d.dialog.get(), "auth.ownPin.password", "juma secret");
    tapKeyed(d.dialog.get(), "auth.ownPin.next");
    ASSERT_TRUE(d.waitStep(OwnPinStep::choose));
    EXPECT_TRUE(d.dialog->provedAt());
    EXPECT_EQ(d.pad()->subtitleText(), std::optional<QString>("Step 2 of 3"));
    typeKeyed(d.dialog.get(), "auth.ownPin", "4826");
    ASSERT_TRUE(d.waitStep(OwnPinStep::again));
    EXPECT_EQ(d.pad()->subtitleText(), std::optional<QString>("Step 3 of 3"));
    typeKeyed(d.dialog.get(), "auth.ownPin", "4827");
    ASSERT_TRUE(d.waitStep(OwnPinStep::choose));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return d.pad()->error().has_value(); }));
    EXPECT_EQ(*d.pad()->error(), "Those two PINs were different. Choose the PIN again.");

    typeKeyed(d.dialog.get(), "auth.ownPin", "4826");
    ASSERT_TRUE(d.waitStep(OwnPinStep::again));
    typeKeyed(d.dialog.get(), "auth.ownPin", "4826");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return d.dialog->result() == QDialog::Accepted; }));
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("4826", *d.f.credentialOf("u-sales")->pinHash()));
}

TEST(OwnPinDialog, WithAPinTheCurrentPinComesFirstAndThePinCanBeRemoved) {
    PinDialogFixture d("1357");
    ASSERT_TRUE(d.waitStep(OwnPinStep::current));
    EXPECT_EQ(d.pad()->subtitleText(), std::optional<QString>("Step 1 of 3"));
    EXPECT_FALSE(keyed(d.dialog.get(), "auth.ownPin.remove"));
    typeKeyed(d.dialog.get(), "auth.ownPin", "13");
    tapKeyed(d.dialog.get(), "auth.ownPin.next");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return d.pad()->error().has_value(); }));
    EXPECT_EQ(*d.pad()->error(), "Enter all 4 digits.");

    typeKeyed(d.dialog.get(), "auth.ownPin", "0000");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return !d.dialog->busy() && d.pad() && d.pad()->error(); }));
    EXPECT_EQ(*d.pad()->error(), "That PIN is not right. Try again.");
    EXPECT_EQ(d.dialog->step(), OwnPinStep::current);

    typeKeyed(d.dialog.get(), "auth.ownPin", "1357");
    ASSERT_TRUE(d.waitStep(OwnPinStep::choose));
    ASSERT_TRUE(keyed(d.dialog.get(), "auth.ownPin.remove"));
    tapKeyed(d.dialog.get(), "auth.ownPin.remove");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return d.dialog->result() == QDialog::Accepted; }));
    EXPECT_FALSE(d.f.credentialOf("u-sales")->pinHash());
}

TEST(OwnPinDialog, Pictures) {
    for (const QString locale : {"en", "sw"}) {
        for (bool dark : {false, true}) {
            auth_test::AuthPictureMode mode(locale, dark);
            PinDialogFixture d("1357");
            ASSERT_TRUE(d.waitStep(OwnPinStep::current));
            auth_test::authTurnFor(std::chrono::milliseconds(300));
            EXPECT_TRUE(auth_test::saveAuthPicture(d.dialog.get(), "own-pin", "current", locale, dark));
        }
    }
}

}  // namespace
