// Status tokens as labels and as badges: normalisation, languages, tones and pictures.
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/l10n/status_badge.hpp"
#include "orvik_ui/l10n/status_labels.hpp"

#include "l10n/l10n_catalogues.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace orvik_ui::l10n;
using orvik_ui::compact::StateTone;
using orvik_ui::compact::toString;
using orvik_ui::foundation::OrvikCompactTokens;
using orvik_ui::foundation::OrvikLocalizations;
using orvik_ui::foundation::OrvikThemeHost;

namespace {

const OrvikLocalizations& kStatusEnglish = englishCatalogue();
const OrvikLocalizations& kStatusSwahili = swahiliCatalogue();

// Restores the global host's language after a test that switches it.
class StatusBadgeTest : public ::testing::Test {
  protected:
    void TearDown() override { OrvikThemeHost::global().setLocaleCode(QStringLiteral("en")); }
};

TEST(StatusLabels, EveryKnownStatusInBothLanguagesWithItsTone) {
    struct Row {
        const char* token;
        const char* english;
        const char* swahili;
        StateTone tone;
    };
    const Row rows[] = {
        {"submitted", "Submitted", "Imetumwa", StateTone::muted},
        {"ordered", "Ordered", "Imeagizwa", StateTone::muted},
        {"active", "Active", "Inatumika", StateTone::up},
        {"accepted", "Accepted", "Imekubaliwa", StateTone::up},
        {"complete", "Complete", "Imekamilika", StateTone::up},
        {"completed", "Completed", "Imekamilika", StateTone::up},
        {"fulfilled", "Fulfilled", "Imetimizwa", StateTone::up},
        {"paid", "Paid", "Imelipwa", StateTone::up},
        {"received", "Received", "Imepokelewa", StateTone::up},
        {"returned", "Returned", "Imerudishwa", StateTone::muted},
        {"open", "Open", "Wazi", StateTone::pending},
        {"sent", "Sent", "Imetumwa", StateTone::pending},
        {"draft", "Draft", "Rasimu", StateTone::muted},
        {"cancelled", "Cancelled", "Imeghairiwa", StateTone::muted},
        {"canceled", "Canceled", "Imeghairiwa", StateTone::muted},
        {"pending", "Pending", "Inasubiri", StateTone::pending},
        {"approved", "Approved", "Imeidhinishwa", StateTone::muted},
        {"rejected", "Rejected", "Imekataliwa", StateTone::muted},
        {"pending payment", "Pending Payment", "Inasubiri malipo", StateTone::muted},
        {"partially paid", "Partially Paid", "Imelipwa kiasi", StateTone::muted},
        {"unpaid", "Unpaid", "Haijalipwa", StateTone::muted},
        {"overdue", "Overdue", "Imechelewa", StateTone::down},
        {"closed", "Closed", "Imefungwa", StateTone::muted},
        {"revoked", "Revoked", "Imebatilishwa", StateTone::muted},
        {"expired", "Expired", "Imeisha muda", StateTone::muted},
        {"available", "Available", "Inapatikana", StateTone::muted},
        {"assigned", "Assigned", "Imepangiwa", StateTone::muted},
        {"inactive", "Inactive", "Haitumiki", StateTone::muted},
        {"disabled", "Disabled", "Imezimwa", StateTone::muted},
        {"enabled", "Enabled", "Imewashwa", StateTone::muted},
        {"failed", "Failed", "Imeshindikana", StateTone::muted},
        {"processing", "Processing", "Inashughulikiwa", StateTone::muted},
        {"partial", "Partial", "Kwa kiasi", StateTone::muted},
        {"unknown", "Unknown", "Haijulikani", StateTone::muted},
        {"suspended", "Suspended", "Imesimamishwa", StateTone::muted},
        {"refunded", "Refunded", "Imerejeshewa malipo", StateTone::muted},
        {"not assigned", "Not Assigned", "Haijapangiwa", StateTone::muted},
        {"online", "Online", "Mtandaoni", StateTone::up},
        {"offline", "Offline", "Nje ya mtandao", StateTone::muted},
        {"never connected", "Never connected", "Haijawahi kuunganishwa", StateTone::muted},
    };
    EXPECT_EQ(statusLabelCount(), static_cast<int>(std::size(rows)));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.token);
        EXPECT_EQ(statusLabel(kStatusEnglish, r.token), QString::fromUtf8(r.english));
        EXPECT_EQ(statusLabel(kStatusSwahili, r.token), QString::fromUtf8(r.swahili));
        EXPECT_EQ(OrvikStatusBadge::toneOf(r.token), r.tone) << toString(r.tone).toStdString();
    }
}

TEST(StatusLabels, NormalisesCaseBlanksAndSeparatorsOrReturnsTheTokenAsGiven) {
    struct Case {
        const char* token;
        const char* english;  // null: comes back exactly as given
        const char* swahili;
    };
    const Case cases[] = {
        {"  PAID  ", "Paid", "Imelipwa"},
        {"\tPaid\n", "Paid", "Imelipwa"},
        {"partially_paid", "Partially Paid", "Imelipwa kiasi"},
        {"partially-paid", "Partially Paid", "Imelipwa kiasi"},
        {"partially_-__-paid", "Partially Paid", "Imelipwa kiasi"},
        {"Partially_Paid", "Partially Paid", "Imelipwa kiasi"},
        {"pending_payment", "Pending Payment", "Inasubiri malipo"},
        {"NEVER-CONNECTED", "Never connected", "Haijawahi kuunganishwa"},
        {"not_assigned", "Not Assigned", "Haijapangiwa"},
        // Runs of spaces are not merged, and a separator at the end leaves a space behind.
        {"partially  paid", nullptr, nullptr},
        {"partially _paid", nullptr, nullptr},
        {"paid_", nullptr, nullptr},
        {"_paid", nullptr, nullptr},
        {"on_hold", nullptr, nullptr},
        {"awaiting", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        const QString token = QString::fromUtf8(c.token);
        EXPECT_EQ(statusLabel(kStatusEnglish, token), c.english ? QString::fromUtf8(c.english) : token);
        EXPECT_EQ(statusLabel(kStatusSwahili, token), c.swahili ? QString::fromUtf8(c.swahili) : token);
    }
}

TEST_F(StatusBadgeTest, TextAndToneByToken) {
    struct Case {
        const char* token;
        const char* english;
        const char* swahili;
        StateTone tone;
    };
    const Case cases[] = {
        {"  PAID  ", "Paid", "Imelipwa", StateTone::up},
        {"partially_paid", "Partially Paid", "Imelipwa kiasi", StateTone::muted},
        {"partially-paid", "Partially Paid", "Imelipwa kiasi", StateTone::muted},
        {"pending_payment", "Pending Payment", "Inasubiri malipo", StateTone::muted},
        {"pending", "Pending", "Inasubiri", StateTone::pending},
        {"Pending", "Pending", "Inasubiri", StateTone::pending},
        {"paid_", "Paid", "Imelipwa", StateTone::muted},
        {"on_hold", "On Hold", "On Hold", StateTone::muted},
        {"on-hold 2nd try", "On Hold 2nd Try", "On Hold 2nd Try", StateTone::muted},
        {"", "Unknown", "Haijulikani", StateTone::muted},
        {"  ", "Unknown", "Haijulikani", StateTone::muted},
        {"awaiting", "Awaiting", "Awaiting", StateTone::pending},
        {"never connected", "Never connected", "Haijawahi kuunganishwa", StateTone::muted},
        {"not assigned", "Not Assigned", "Haijapangiwa", StateTone::muted},
        {"overdue", "Overdue", "Imechelewa", StateTone::down},
        {" Online", "Online", "Mtandaoni", StateTone::up},
    };
    OrvikThemeHost& host = OrvikThemeHost::global();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        host.setLocaleCode(QStringLiteral("en"));
        OrvikStatusBadge badge(QString::fromUtf8(c.token));
        EXPECT_EQ(badge.text(), QString::fromUtf8(c.english));
        ASSERT_NE(badge.tag(), nullptr);
        EXPECT_EQ(badge.tag()->options().tone, c.tone) << toString(badge.tag()->options().tone).toStdString();
        EXPECT_FALSE(badge.tag()->options().dense);
        EXPECT_FALSE(badge.tag()->options().waiting);
        // The badge follows a language change without being made again.
        host.setLocaleCode(QStringLiteral("sw"));
        EXPECT_EQ(badge.text(), QString::fromUtf8(c.swahili));
        EXPECT_EQ(badge.tag()->options().tone, c.tone);
    }
}

TEST_F(StatusBadgeTest, ColoursComeFromTheKitTokensAndKeyIsTheObjectName) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    OrvikStatusBadge good(QStringLiteral("paid"), QStringLiteral("invoice.status"));
    OrvikStatusBadge bad(QStringLiteral("overdue"));
    OrvikStatusBadge neutral(QStringLiteral("draft"));
    EXPECT_EQ(good.objectName(), QStringLiteral("invoice.status"));
    EXPECT_EQ(good.tag()->fillColor(), t.goodTint);
    EXPECT_EQ(good.tag()->textColor(), t.accentInk);
    EXPECT_EQ(bad.tag()->fillColor(), t.badTint);
    EXPECT_EQ(bad.tag()->textColor(), t.bad);
    EXPECT_EQ(neutral.tag()->fillColor(), t.surface);
    EXPECT_EQ(neutral.tag()->textColor(), t.inkSoft);
}

TEST_F(StatusBadgeTest, FollowsTheLanguageOfAScopeAboveIt) {
    auto* badge = new OrvikStatusBadge(QStringLiteral("unpaid"));
    orvik_ui::foundation::OrvikScope scope("orvikLocale", QStringLiteral("sw"), badge);
    EXPECT_EQ(badge->text(), QStringLiteral("Haijalipwa"));
    scope.setValue(QStringLiteral("en"));
    EXPECT_EQ(badge->text(), QStringLiteral("Unpaid"));
}

TEST_F(StatusBadgeTest, TagSitsAtTheStartAndMiddleOfAWideSlot) {
    OrvikStatusBadge badge(QStringLiteral("fulfilled"));
    showWidgetAt(&badge, 240, 40);
    const QRect tag = badge.tag()->geometry();
    EXPECT_EQ(tag.left(), 0);
    EXPECT_LT(tag.width(), 120);
    EXPECT_NEAR(tag.center().y(), badge.rect().center().y(), 1);
}

void shootStatusBadges(const QString& locale) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        for (const char* token :
             {"paid", "partially_paid", "open", "awaiting", "overdue", "never connected", "on_hold"})
            column->addWidget(new OrvikStatusBadge(QString::fromUtf8(token)));
        return w;
    };
    expectDistinctShots(shootFamily(QStringLiteral("status-badges"), build, 260, locale));
}

TEST(DesignKitGallery, StatusBadgesEnglish) { shootStatusBadges(QStringLiteral("en")); }

TEST(DesignKitGallery, StatusBadgesSwahili) { shootStatusBadges(QStringLiteral("sw")); }

}  // namespace
