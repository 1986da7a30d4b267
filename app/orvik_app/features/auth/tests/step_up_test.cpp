// The step-up confirmation around a sensitive change: no sheet within two minutes of a proof,
// the sheet after that, and the action run once more only when the person confirms.

#include "auth_fixture.hpp"
#include "auth_screen_support.hpp"
#include "features/auth/auth_sentences.hpp"
#include "features/auth/step_up.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using auth_test::AuthFixture;
using orvik_app::auth::StepUpSheet;
using orvik_native::bridge::waitForTask;

struct StepUpFixture {
    StepUpFixture() {
        f.addUser("u-owner", "Asha", "owner");
        f.addUser("u-sales", "Juma", "sales");
        f.giveSecrets("u-owner", "correct horse", "1357");
        f.giveSecrets("u-sales", "juma secret");
        waitForTask(f.controller().signIn({.password = "correct horse", .userId = "u-owner"}));
    }
    std::optional<std::string> changeJuma(std::function<void(StepUpSheet&)> answer) {
        auto& controller = f.controller();
        auto action = [&controller]() { return controller.setLocalPassword("juma new pw", "u-sales"); };
        return waitForTask(orvik_app::auth::withStepUp(controller, nullptr, action, std::move(answer)));
    }
    AuthFixture f;
    int sheets = 0;
};

TEST(StepUp, NoSheetWithinTwoMinutesOfAProof) {
    StepUpFixture s;
    EXPECT_EQ(s.changeJuma([&](StepUpSheet& sheet) {
        ++s.sheets;
        sheet.reject();
    }),
              std::nullopt);
    EXPECT_EQ(s.sheets, 0);
}

TEST(StepUp, AfterTwoMinutesThePinSheetConfirmsAndTheChangeRunsAgain) {
    StepUpFixture s;
    s.f.advance(std::chrono::seconds(121));
    EXPECT_EQ(s.changeJuma([&](StepUpSheet& sheet) {
        ++s.sheets;
        EXPECT_TRUE(sheet.usesPin());  // the owner has a PIN
        QTimer::singleShot(0, &sheet, [&sheet] { auth_test::typeKeyed(&sheet, "auth.stepUp.pin", "1357"); });
    }),
              std::nullopt);
    EXPECT_EQ(s.sheets, 1);
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("juma new pw",
                                                                      *s.f.credentialOf("u-sales")->passwordHash()));
}

TEST(StepUp, CancellingKeepsTheRefusalAndChangesNothing) {
    StepUpFixture s;
    s.f.advance(std::chrono::minutes(3));
    EXPECT_EQ(s.changeJuma([&](StepUpSheet& sheet) {
        ++s.sheets;
        QTimer::singleShot(0, &sheet, [&sheet] { auth_test::tapKeyed(&sheet, "auth.stepUp.cancel"); });
    }),
              std::optional<std::string>(orvik_app::auth::sentences::kConfirmItIsYou));
    EXPECT_EQ(s.sheets, 1);
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("juma secret",
                                                                      *s.f.credentialOf("u-sales")->passwordHash()));
}

TEST(StepUp, AWrongPasswordStaysOnTheSheet) {
    StepUpFixture s;
    s.f.advance(std::chrono::minutes(3));
    EXPECT_EQ(s.changeJuma([&](StepUpSheet& sheet) {
        QTimer::singleShot(0, &sheet, [&sheet] {
            auth_test::tapKeyed(&sheet, "auth.stepUp.switch");  // the password instead of the PIN
            auth_test::authTurnUntil(
                [&] { return !sheet.usesPin() && auth_test::keyed(&sheet, "auth.stepUp.password"); });
            auth_test::typeKeyed(&sheet, "auth.stepUp.password", "wrong horse");
            auth_test::tapKeyed(&sheet, "auth.stepUp.confirm");
            auth_test::authTurnUntil([&] { return sheet.refusal().has_value(); });
            EXPECT_EQ(*sheet.refusal(), "Wrong username or password.");
            sheet.reject();
        });
    }),
              std::optional<std::string>(orvik_app::auth::sentences::kConfirmItIsYou));
}

}  // namespace
