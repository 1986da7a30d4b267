// The lock screen: who shows and in which order, which stage opens, signing in by PIN and by
// password through its widgets, lock-outs, and its pictures.

#include "auth_fixture.hpp"
#include "auth_screen_support.hpp"
#include "features/auth/auth_sentences.hpp"
#include "features/auth/lock_rules.hpp"
#include "features/auth/lock_screen.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/compact/pin_pad.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using auth_test::AuthFixture;
using auth_test::keyed;
using auth_test::tapKeyed;
using auth_test::typeKeyed;
using orvik_app::auth::AppUserEntity;
using orvik_app::auth::LockMode;
using orvik_app::auth::LockPerson;
using orvik_app::auth::LockStage;
using orvik_native::bridge::waitForTask;
namespace sentences = orvik_app::auth::sentences;

AppUserEntity lockUser(const std::string& id, const std::string& name, const std::string& email = "") {
    return AppUserEntity({.id = id,
                          .companyId = "co",
                          .createdAt = "2026-01-01T00:00:00.000Z",
                          .updatedAt = "2026-01-01T00:00:00.000Z",
                          .version = 1,
                          .name = name,
                          .email = email,
                          .role = "sales",
                          .isActive = true});
}

LockPerson lockPerson(const std::string& id, const std::string& name, bool pin, std::optional<int> parked, bool onShift,
                      std::optional<QDateTime> last) {
    return LockPerson{{lockUser(id, name), pin}, "Sales", parked, onShift, last};
}

std::vector<std::string> lockIds(const std::vector<LockPerson>& people) {
    std::vector<std::string> ids;
    for (const auto& p : people) ids.push_back(p.account.user.id());
    return ids;
}

TEST(LockRules, OrderParkedThenOnShiftThenEveryone) {
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
    const std::vector<LockPerson> people = {
        lockPerson("z-late", "zed", false, std::nullopt, false, at.addSecs(600)),
        lockPerson("p-late", "Parked Late", true, 1, false, at.addSecs(300)),
        lockPerson("never", "Bea", false, std::nullopt, false, std::nullopt),
        lockPerson("a-early", "amy", false, std::nullopt, false, at.addSecs(-600)),
        lockPerson("shift", "Shifty", true, std::nullopt, true, at.addSecs(-6000)),
        lockPerson("p-never", "Parked Never", true, 0, false, std::nullopt),
        lockPerson("a-same", "Ann", false, std::nullopt, false, at.addSecs(-600)),
        lockPerson("p-early", "Parked Early", true, 2, true, at.addSecs(-300)),
    };
    EXPECT_EQ(
        lockIds(orvik_app::auth::lockOrdered(people)),
        (std::vector<std::string>{"p-never", "p-early", "p-late", "shift", "z-late", "a-early", "a-same", "never"}));
}

TEST(LockRules, PreselectionCases) {
    using orvik_app::auth::lockPreselected;
    const std::vector<LockPerson> one = {lockPerson("u-1", "One", true, std::nullopt, false, std::nullopt)};
    const std::vector<LockPerson> lastWithPinOtherParked = {
        lockPerson("u-last", "Last", true, std::nullopt, false, std::nullopt),
        lockPerson("u-parked", "Parked", true, 0, false, std::nullopt)};
    const std::vector<LockPerson> lastWithoutPinOtherParked = {
        lockPerson("u-last", "Last", false, std::nullopt, false, std::nullopt),
        lockPerson("u-parked", "Parked", true, 0, false, std::nullopt)};
    const struct {
        const char* name;
        const std::vector<LockPerson>* people;
        std::optional<std::string> last, chosen;
        bool someoneElse;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"the only person", &one, std::nullopt, std::nullopt, false, 0},
        {"someone else, nobody chosen", &one, "u-1", std::nullopt, true, std::nullopt},
        {"someone else keeps the chosen", &lastWithPinOtherParked, "u-last", "u-parked", true, 1},
        {"chosen wins over last", &lastWithPinOtherParked, "u-last", "u-parked", false, 1},
        {"last with PIN, another parked: the picker", &lastWithPinOtherParked, "u-last", std::nullopt, false,
         std::nullopt},
        {"last without PIN, another parked", &lastWithoutPinOtherParked, "u-last", std::nullopt, false, 0},
        {"last alone on the till", &lastWithPinOtherParked, "u-parked", std::nullopt, false, 1},
        {"unknown last, two people", &lastWithPinOtherParked, "u-gone", std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lockPreselected(*c.people, c.last, c.chosen, c.someoneElse), c.expected);
    }
}

TEST(LockRules, StageSelection) {
    using orvik_app::auth::LockStageInputs;
    const struct {
        const char* name;
        LockStageInputs in;
        LockStage stage;
    } cases[] = {
        {"no accounts", {.hasLocalAccounts = false, .hasPeople = true}, LockStage::noAccounts},
        {"hub client without local accounts", {.client = true}, LockStage::client},
        {"recovery", {.hasLocalAccounts = true, .recoveryApprovalHeld = true}, LockStage::recovery},
        {"password asked for",
         {.hasLocalAccounts = true, .mode = LockMode::password, .hasPeople = true, .preselectedHasPin = true},
         LockStage::password},
        {"nobody to pick", {.hasLocalAccounts = true}, LockStage::password},
        {"picker asked for",
         {.hasLocalAccounts = true, .mode = LockMode::pick, .hasPeople = true, .preselectedHasPin = true},
         LockStage::pick},
        {"nobody pre-selected", {.hasLocalAccounts = true, .hasPeople = true}, LockStage::pick},
        {"pre-selected with PIN",
         {.hasLocalAccounts = true, .hasPeople = true, .preselectedHasPin = true},
         LockStage::pin},
        {"pre-selected without PIN",
         {.hasLocalAccounts = true, .hasPeople = true, .preselectedHasPin = false},
         LockStage::password},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orvik_app::auth::lockStage(c.in), c.stage);
    }
}

TEST(LockRules, IdentifiersPastelsAndLockOutTimes) {
    using orvik_app::auth::lockIdentifierFor;
    EXPECT_EQ(lockIdentifierFor(lockUser("u-1", " Asha ", " asha@example.com ")), "asha@example.com");
    EXPECT_EQ(lockIdentifierFor(lockUser("u-1", " Asha ", "  ")), "Asha");
    EXPECT_EQ(lockIdentifierFor(lockUser("u-1", " ", "")), "u-1");
    EXPECT_TRUE(orvik_app::auth::lockTypedMatches(" ASHA ", lockUser("u-1", "Asha", "")));
    EXPECT_TRUE(orvik_app::auth::lockTypedMatches("U-1", lockUser("u-1", "Asha", "")));
    EXPECT_FALSE(orvik_app::auth::lockTypedMatches("  ", lockUser("u-1", "Asha", "")));

    // h = (h * 31 + c) mod 2^31 over "ab": 97 * 31 + 98 = 3105, 3105 mod 6 = 3.
    EXPECT_EQ(orvik_app::auth::lockPastel("ab", false), QColor(0xFC, 0xDD, 0xC9));
    EXPECT_EQ(orvik_app::auth::lockPastel("ab", true), QColor(0x4D, 0x34, 0x23));
    EXPECT_EQ(orvik_app::auth::lockPastel("", false), QColor(0xCF, 0xEB, 0xD9));

    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    using orvik_app::auth::lockLockedUntil;
    EXPECT_EQ(lockLockedUntil(std::string("2026-03-02T09:15:00.000Z"), std::nullopt, now),
              std::optional(QDateTime(QDate(2026, 3, 2), QTime(9, 15), Qt::UTC).toLocalTime()));
    EXPECT_EQ(lockLockedUntil(std::string("2026-03-02T09:15:00.000Z"), now.addSecs(1200), now), now.addSecs(1200));
    EXPECT_EQ(lockLockedUntil(std::string("2026-03-02T08:59:00.000Z"), std::nullopt, now), std::nullopt);
    EXPECT_EQ(lockLockedUntil(std::string("garbage"), std::nullopt, now), std::nullopt);
    const QDateTime until(QDate(2026, 3, 2), QTime(7, 5));
    EXPECT_EQ(orvik_app::auth::lockTryAgainAt("en", until), "Too many wrong tries. You can try again at 07:05.");
    EXPECT_EQ(orvik_app::auth::lockTryAgainAt("sw", until),
              "Majaribio mengi mno yasiyo sahihi. Unaweza kujaribu tena saa 07:05.");
}

struct LockFixture {
    explicit LockFixture(AuthFixture& f, std::optional<std::string> last = std::nullopt) {
        f.controller().start();
        auth_test::authTurnUntil(
            [&] { return f.controller().session().has_value() && f.controller().accountsLoaded(); });
        orvik_app::auth::LockScreenInputs inputs;
        inputs.lastLocalUserId = [last] { return last; };
        inputs.clock = [&f] { return f.localNow(); };
        screen = std::make_unique<orvik_app::auth::LockScreen>(f.controller(), f.till(), inputs);
        screen->resize(1180, 860);
        screen->show();
        auth_test::authTurnFor(std::chrono::milliseconds(30));
    }
    QWidget* root() { return screen.get(); }
    orvik_ui::compact::OrvikPinPad* pad() {
        return qobject_cast<orvik_ui::compact::OrvikPinPad*>(keyed(root(), "lock.pinPad"));
    }
    std::unique_ptr<orvik_app::auth::LockScreen> screen;
};

TEST(LockScreen, TheOnlyPersonWithAPinGetsThePadAndSignsIn) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema Juma", "sales", "neema@example.com");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    LockFixture s(f);
    ASSERT_EQ(s.screen->stage(), LockStage::pin);
    EXPECT_FALSE(keyed(s.root(), "lock.notYou"));  // one person only
    ASSERT_TRUE(typeKeyed(s.root(), "lock.pin", "2468"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return f.controller().session()->signedIn(); }));
    EXPECT_EQ(f.controller().session()->user->id(), "u-cashier");
}

TEST(LockScreen, WrongPinsRejectOnThePadThenLockWithTheTimeToTryAgain) {
    AuthFixture f;
    f.addUser("u-cashier", "Neema Juma", "sales", "neema@example.com");
    f.giveSecrets("u-cashier", "neema secret", "2468");
    LockFixture s(f);
    ASSERT_EQ(s.screen->stage(), LockStage::pin);
    typeKeyed(s.root(), "lock.pin", "1111");
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return !s.screen->busy() && s.pad() && s.pad()->error(); }));
    EXPECT_EQ(*s.pad()->error(), "That PIN is not right. Try again.");
    for (int attempt = 2; attempt <= 5; ++attempt) {
        typeKeyed(s.root(), "lock.pin", "1111");
        ASSERT_TRUE(auth_test::authTurnUntil([&] { return !s.screen->busy(); }));
        auth_test::authTurnFor(std::chrono::milliseconds(20));
    }
    auto* locked = keyed(s.root(), "lock.locked");
    ASSERT_TRUE(locked);
    EXPECT_FALSE(s.pad()->field()->isEnabled());
    EXPECT_EQ(f.credentialOf("u-cashier")->failedAttemptCount(), 5);
    EXPECT_EQ(f.credentialOf("u-cashier")->lockedUntil(), std::optional<std::string>("2026-03-02T09:15:00.000Z"));
}

TEST(LockScreen, PasswordSignInThroughTheFieldsAndItsRefusal) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
    f.giveSecrets("u-owner", "correct horse");
    f.giveSecrets("u-sales", "juma secret");
    LockFixture s(f);
    ASSERT_EQ(s.screen->stage(), LockStage::pick);
    ASSERT_TRUE(keyed(s.root(), "lock.parked.u-owner"));
    ASSERT_TRUE(keyed(s.root(), "lock.parked.u-sales"));
    EXPECT_FALSE(keyed(s.root(), "lock.search"));  // fewer than five people

    ASSERT_TRUE(tapKeyed(s.root(), "lock.usePin"));  // "Use a password instead"
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->stage() == LockStage::password; }));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "lock.username") != nullptr; }));
    typeKeyed(s.root(), "lock.username", "ASHA@example.com");
    typeKeyed(s.root(), "lock.password", "wrong horse");
    ASSERT_TRUE(tapKeyed(s.root(), "lock.submit"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return !s.screen->busy() && keyed(s.root(), "lock.notice"); }));
    auto* note = qobject_cast<orvik_ui::calm::OrvikCalmNote*>(keyed(s.root(), "lock.notice"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(f.controller().session()->signedIn());
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kWrongPassword);
    EXPECT_EQ(f.controller().session()->notice->message.find("wrong horse"), std::string::npos);

    typeKeyed(s.root(), "lock.password", "correct horse");
    ASSERT_TRUE(tapKeyed(s.root(), "lock.submit"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return f.controller().session()->signedIn(); }));
    EXPECT_EQ(f.controller().session()->user->id(), "u-owner");
}

TEST(LockScreen, PickingAPersonAndNotYou) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
    f.giveSecrets("u-owner", "correct horse", "1357");
    f.giveSecrets("u-sales", "juma secret");
    LockFixture s(f, std::string("u-owner"));
    // The last person with a PIN and nobody else parked: straight to the pad.
    ASSERT_EQ(s.screen->stage(), LockStage::pin);
    ASSERT_TRUE(tapKeyed(s.root(), "lock.notYou"));
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->stage() == LockStage::pick; }));
    EXPECT_EQ(s.screen->preselectedId(), std::nullopt);
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return keyed(s.root(), "lock.parked.u-sales") != nullptr; }));
    // A person without a PIN gets the password stage with their identifier.
    auto* card = keyed(s.root(), "lock.parked.u-sales");
    ASSERT_TRUE(card);
    QTest::mouseClick(card->findChild<QWidget*>(), Qt::LeftButton);
    ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->stage() == LockStage::password; }));
    EXPECT_EQ(s.screen->preselectedId(), std::optional<std::string>("u-sales"));
}

TEST(LockScreen, WithoutLocalAccountsOnlyCloudSignInIsOffered) {
    AuthFixture f;
    f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
    LockFixture s(f);
    EXPECT_EQ(s.screen->stage(), LockStage::noAccounts);
    EXPECT_TRUE(keyed(s.root(), "lock.cloudReactivation"));
}

TEST(LockScreen, Pictures) {
    for (const QString locale : {"en", "sw"}) {
        for (bool dark : {false, true}) {
            auth_test::AuthPictureMode mode(locale, dark);
            AuthFixture f;
            f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
            f.addUser("u-sales", "Juma Ali", "sales", "juma@example.com");
            f.addUser("u-waiter", "Rehema Said", "sales", "rehema@example.com");
            f.giveSecrets("u-owner", "correct horse", "1357");
            f.giveSecrets("u-sales", "juma secret", "2468");
            f.giveSecrets("u-waiter", "rehema secret");
            LockFixture s(f);
            auth_test::authTurnFor(std::chrono::milliseconds(300));
            EXPECT_TRUE(auth_test::saveAuthPicture(s.root(), "lock", "pick", locale, dark));
            QTest::mouseClick(keyed(s.root(), "lock.parked.u-sales")->findChild<QWidget*>(), Qt::LeftButton);
            ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->stage() == LockStage::pin; }));
            typeKeyed(s.root(), "lock.pin", "0000");
            ASSERT_TRUE(auth_test::authTurnUntil([&] { return !s.screen->busy() && s.pad() && s.pad()->error(); }));
            auth_test::authTurnFor(std::chrono::milliseconds(400));
            EXPECT_TRUE(auth_test::saveAuthPicture(s.root(), "lock", "pin-refused", locale, dark));
            tapKeyed(s.root(), "lock.usePin");
            ASSERT_TRUE(auth_test::authTurnUntil([&] { return s.screen->stage() == LockStage::password; }));
            typeKeyed(s.root(), "lock.password", "not it");
            tapKeyed(s.root(), "lock.submit");
            ASSERT_TRUE(auth_test::authTurnUntil([&] { return !s.screen->busy() && keyed(s.root(), "lock.notice"); }));
            auth_test::authTurnFor(std::chrono::milliseconds(300));
            EXPECT_TRUE(auth_test::saveAuthPicture(s.root(), "lock", "password-refused", locale, dark));
        }
    }
}

}  // namespace
