// The refusal sentence after a failed sign-in and the short time texts of the sign-in screens.

#include "features/auth/auth_sentences.hpp"
#include "features/auth/auth_time_texts.hpp"
#include "features/auth/sign_in_refusal.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using orvik_domain::auth::LocalSignInOutcome;
namespace sentences = orvik_app::auth::sentences;

LocalSignInOutcome refusedWith(std::int64_t count, const char* error = sentences::kCredentialInvalid) {
    return LocalSignInOutcome{.accepted = false, .error = std::string(error), .failedAttemptCount = count};
}

TEST(SignInRefusal, SentenceForEachOutcome) {
    const struct {
        const char* name;
        bool pin;
        std::optional<LocalSignInOutcome> outcome;
        std::int64_t before;
        bool warn;
        const char* sentence;
    } cases[] = {
        {"no outcome, pin", true, std::nullopt, 0, true, sentences::kWrongPin},
        {"no outcome, password", false, std::nullopt, 0, true, sentences::kWrongPassword},
        {"pin 3 -> 4, warned", true, refusedWith(4), 3, true, sentences::kPinOneMoreTry},
        {"pin 3 -> 4, not warned", true, refusedWith(4), 3, false, sentences::kWrongPin},
        {"password 3 -> 4", false, refusedWith(4), 3, true, sentences::kWrongPassword},
        {"pin 4 -> 5", true, refusedWith(5), 4, true, sentences::kTooManyTries},
        {"password 7 -> 8", false, refusedWith(8), 7, true, sentences::kTooManyTries},
        {"during a lock, count 1", true, refusedWith(1, sentences::kAccountLocked), 1, true, sentences::kTooManyTries},
        {"uncounted at 4", true, refusedWith(4), 4, true, sentences::kWrongPin},
        {"uncounted at 6", false, refusedWith(6), 6, true, sentences::kWrongPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orvik_app::auth::signInRefusal(c.pin, c.outcome, c.before, c.warn), c.sentence);
    }
}

TEST(SignInRefusal, HubRefusalsBecomeTheLocalSentences) {
    using orvik_app::auth::hubSignInRefusal;
    EXPECT_EQ(hubSignInRefusal(sentences::kCredentialInvalid, false), sentences::kWrongPassword);
    EXPECT_EQ(hubSignInRefusal(sentences::kCredentialInvalid, true), sentences::kWrongPin);
    EXPECT_EQ(hubSignInRefusal(sentences::kAccountLocked, true), sentences::kTooManyTries);
    EXPECT_EQ(hubSignInRefusal("The hub is busy.", true), "The hub is busy.");
}

TEST(AuthTimeTexts, ClockWhenAndNow) {
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 30));
    EXPECT_EQ(orvik_app::auth::authClock(QDateTime(QDate(2026, 3, 2), QTime(7, 5))), "07:05");
    const struct {
        const char* locale;
        QDateTime at;
        const char* text;
    } cases[] = {
        {"en", QDateTime(QDate(2026, 3, 2), QTime(0, 1)), "Today 00:01"},
        {"sw", QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "Leo 09:00"},
        {"en", QDateTime(QDate(2026, 3, 1), QTime(23, 59)), "Yesterday 23:59"},
        {"sw", QDateTime(QDate(2026, 3, 1), QTime(6, 0)), "Jana 06:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orvik_app::auth::authWhen(c.locale, c.at, now), QString::fromUtf8(c.text));
    }
    // Older days: the list date, with the year only when it is not this year.
    const QString thisYear = orvik_app::auth::authWhen("en", QDateTime(QDate(2026, 2, 27), QTime(8, 0)), now);
    EXPECT_TRUE(thisYear.endsWith(QStringLiteral(" · 08:00"))) << thisYear.toStdString();
    EXPECT_FALSE(thisYear.contains(QStringLiteral("2026"))) << thisYear.toStdString();
    const QString lastYear = orvik_app::auth::authWhen("en", QDateTime(QDate(2025, 12, 30), QTime(8, 0)), now);
    EXPECT_TRUE(lastYear.contains(QStringLiteral("2025"))) << lastYear.toStdString();

    const QString en = orvik_app::auth::authNow("en", now, now);
    const QString sw = orvik_app::auth::authNow("sw", now, now);
    EXPECT_TRUE(en.contains(QStringLiteral("Mon"))) << en.toStdString();
    EXPECT_TRUE(sw.contains(QStringLiteral("Jtt"))) << sw.toStdString();
    EXPECT_TRUE(en.endsWith(QStringLiteral(" · 10:30")));
}

TEST(AuthTimeTexts, FirstName) {
    EXPECT_EQ(orvik_app::auth::authFirstName("  Asha \t Mrema "), "Asha");
    EXPECT_EQ(orvik_app::auth::authFirstName("Neema"), "Neema");
    EXPECT_EQ(orvik_app::auth::authFirstName("   "), "   ");
    EXPECT_EQ(orvik_app::auth::authFirstName(""), "");
}

}  // namespace
