// Hand-overs at a shared till: parking and restoring work, signing out, role changes, arrivals
// and the limit of 8 people.

#include "auth_fixture.hpp"
#include "features/auth/auth_sentences.hpp"
#include "features/auth/till_sessions.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

using orvik_app::auth::AppUserEntity;
using orvik_app::auth::SignInRequest;
using orvik_app::auth::TillArrival;
using orvik_app::auth::TillSessionsController;
using orvik_native::bridge::waitForTask;
namespace sentences = orvik_app::auth::sentences;

// One piece of work as a text: "" is a fresh piece.
class TextWork : public orvik_app::auth::TillWorkPart {
  public:
    TextWork(std::string key, bool survives) : key_(std::move(key)), survives_(survives) {}
    std::string key() const override { return key_; }
    std::any snapshot() override { return text; }
    void reset() override { text.clear(); }
    void restore(const std::any& piece) override { text = std::any_cast<std::string>(piece); }
    bool survivesRoleChange() const override { return survives_; }
    std::string text;

  private:
    std::string key_;
    bool survives_;
};

AppUserEntity tillPerson(const std::string& id, const std::string& role = "sales", const std::string& name = "") {
    return AppUserEntity({.id = id,
                          .companyId = "co",
                          .createdAt = "2026-01-01T00:00:00.000Z",
                          .updatedAt = "2026-01-01T00:00:00.000Z",
                          .version = 1,
                          .name = name.empty() ? "Person " + id : name,
                          .email = id + "@example.com",
                          .role = role,
                          .isActive = true});
}

struct TillFixture {
    TillFixture() {
        till.addWorkPart(pages);
        till.addWorkPart(checkout);
    }
    TillSessionsController till;
    std::shared_ptr<TextWork> pages = std::make_shared<TextWork>("tabs", false);
    std::shared_ptr<TextWork> checkout = std::make_shared<TextWork>("checkout", true);
};

TEST(TillSessions, SteppingAwayAndBackRestoresWorkAndLocation) {
    TillFixture t;
    const auto neema = tillPerson("u-neema");
    const auto juma = tillPerson("u-juma");
    t.till.handOver(std::nullopt, neema);
    t.pages->text = "sales order SO-7";
    t.checkout->text = "2 x soda";
    t.till.tillLocation().location = "/app/sales/orders";

    t.till.handOver(neema, juma);
    EXPECT_TRUE(t.till.isParked("u-neema"));
    EXPECT_EQ(t.pages->text, "");
    EXPECT_EQ(t.checkout->text, "");
    EXPECT_EQ(t.till.arrivalFor("u-juma"), (TillArrival{"u-juma", std::nullopt}));

    t.till.handOver(juma, neema);
    EXPECT_FALSE(t.till.isParked("u-neema"));
    EXPECT_TRUE(t.till.isParked("u-juma"));
    EXPECT_EQ(t.pages->text, "sales order SO-7");
    EXPECT_EQ(t.checkout->text, "2 x soda");
    EXPECT_EQ(t.till.arrivalFor("u-neema"), (TillArrival{"u-neema", std::string("/app/sales/orders")}));
    EXPECT_EQ(t.till.arrivalFor("u-juma"), std::nullopt);
    t.till.arrived("u-neema");
    EXPECT_EQ(t.till.arrivalFor("u-neema"), std::nullopt);
}

TEST(TillSessions, RoleChangedWhileParkedBringsBackOnlyTheCheckout) {
    TillFixture t;
    t.till.handOver(std::nullopt, tillPerson("u-neema", "manager"));
    t.pages->text = "settings draft";
    t.checkout->text = "1 x bread";
    t.till.tillLocation().location = "/app/settings";
    t.till.handOver(tillPerson("u-neema", "manager"), std::nullopt);
    t.till.handOver(std::nullopt, tillPerson("u-neema", "sales"));
    EXPECT_EQ(t.pages->text, "");
    EXPECT_EQ(t.checkout->text, "1 x bread");
    EXPECT_EQ(t.till.arrivalFor("u-neema"), (TillArrival{"u-neema", std::nullopt}));
}

TEST(TillSessions, SigningOutLeavesNothingParked) {
    TillFixture t;
    const auto neema = tillPerson("u-neema");
    t.till.handOver(std::nullopt, neema);
    t.checkout->text = "3 x tea";
    t.till.setLeavingUserId("u-neema");
    t.till.handOver(neema, std::nullopt);
    EXPECT_TRUE(t.till.parked().empty());
    EXPECT_EQ(t.checkout->text, "");
}

TEST(TillSessions, RosterDropsSwitchedOffPeopleAndRefreshesRenamedOnes) {
    TillFixture t;
    t.till.handOver(std::nullopt, tillPerson("u-a"));
    t.till.handOver(tillPerson("u-a"), tillPerson("u-b"));
    t.till.handOver(tillPerson("u-b"), tillPerson("u-c"));
    ASSERT_EQ(t.till.parked().size(), 2u);
    auto off = AppUserEntity(tillPerson("u-a").copyWith({.isActive = false}));
    t.till.rosterChanged({off, tillPerson("u-b", "manager", "Bahati"), tillPerson("u-c")});
    ASSERT_EQ(t.till.parked().size(), 1u);
    EXPECT_EQ(t.till.parked()[0].user.name(), "Bahati");
    EXPECT_EQ(t.till.parked()[0].role, "sales");  // the role at parking is kept
}

TEST(TillSessions, FullTillTable) {
    TillSessionsController till;
    std::optional<AppUserEntity> active;
    for (int n = 1; n <= 8; ++n) {
        const auto next = tillPerson("u-" + std::to_string(n), "sales", "Person Number" + std::to_string(n));
        till.handOver(active, next);
        active = next;
    }
    ASSERT_EQ(till.parked().size(), 7u);
    const struct {
        const char* name;
        std::optional<std::string> identifier;
        std::optional<std::string> userId;
        bool full;
    } cases[] = {
        {"a ninth by id", std::nullopt, "u-9", true},
        {"a ninth by name", "person number9", std::nullopt, true},
        {"one of the eight by id", std::nullopt, "u-3", false},
        {"one of the eight by e-mail, any case", " U-5@EXAMPLE.COM ", std::nullopt, false},
        {"one of the eight by name", "person number2", std::nullopt, false},
        {"one of the eight by id text", "U-7", std::nullopt, false},
        {"blank identifier", "  ", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(till.isFull(active, c.identifier, c.userId), c.full);
    }
    EXPECT_FALSE(till.isFull(std::nullopt, std::nullopt, "u-9"));  // seven parked, none active
}

TEST(TillSessions, ANinthPersonCannotSignInButAnyOfTheEightCan) {
    auth_test::AuthFixture f;
    for (int n = 1; n <= 9; ++n) {
        const std::string id = "u-" + std::to_string(n);
        f.addUser(id, "Person " + std::to_string(n), "sales", id + "@example.com");
        f.giveSecrets(id, id + " password", "1" + std::to_string(n % 10) + "00");
    }
    for (int n = 1; n <= 8; ++n) {
        const std::string id = "u-" + std::to_string(n);
        if (n > 1) f.controller().parkActive();
        waitForTask(f.controller().signIn(SignInRequest{.password = id + " password", .userId = id}));
        ASSERT_TRUE(f.controller().session()->signedIn()) << id;
    }
    EXPECT_EQ(f.till().parked().size(), 7u);
    const auto attempts = f.credentialOf("u-9")->version();
    f.controller().parkActive();
    waitForTask(f.controller().signIn(SignInRequest{.password = "u-9 password", .userId = "u-9"}));
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kTillFull);
    EXPECT_EQ(f.credentialOf("u-9")->version(), attempts);  // nothing written

    waitForTask(f.controller().signIn(SignInRequest{.password = "u-4 password", .username = "U-4@Example.com"}));
    EXPECT_TRUE(f.controller().session()->signedIn());
    EXPECT_EQ(f.till().arrivalFor("u-4"), (TillArrival{"u-4", std::nullopt}));
}

TEST(TillSessions, PinSwitchParksTheActivePersonAndUnlockKeepsTheSession) {
    auth_test::AuthFixture f;
    f.addUser("u-owner", "Asha", "owner");
    f.addUser("u-sales", "Juma", "sales");
    f.giveSecrets("u-owner", "correct horse", "2468");
    f.giveSecrets("u-sales", "juma secret", "1357");
    waitForTask(f.controller().signIn(SignInRequest{.pin = "2468", .userId = "u-owner"}));
    ASSERT_TRUE(f.controller().session()->signedIn());

    EXPECT_EQ(waitForTask(f.controller().switchUserWithPin("13", "u-sales")),
              std::optional<std::string>(sentences::kEnterPin));
    EXPECT_EQ(waitForTask(f.controller().switchUserWithPin("0000", "u-sales")),
              std::optional<std::string>(sentences::kWrongPin));
    EXPECT_EQ(waitForTask(f.controller().switchUserWithPin("1357", "u-sales")), std::nullopt);
    EXPECT_EQ(f.controller().session()->user->id(), "u-sales");
    EXPECT_TRUE(f.till().isParked("u-owner"));

    EXPECT_EQ(waitForTask(f.controller().unlockWithPin("2468")), std::optional<std::string>(sentences::kWrongPin));
    EXPECT_EQ(waitForTask(f.controller().unlockWithPin("1357")), std::nullopt);
    EXPECT_EQ(f.controller().session()->notice->message, sentences::kUnlocked);

    // A parked person is signed out by a manager without their PIN only.
    EXPECT_EQ(waitForTask(f.controller().signOutParked("u-owner", std::nullopt)),
              std::optional<std::string>(sentences::kOnlyOwnerOrManagerSignsOut));
    EXPECT_EQ(waitForTask(f.controller().signOutParked("u-owner", std::string("2468"))), std::nullopt);
    EXPECT_FALSE(f.till().isParked("u-owner"));
}

}  // namespace
