// The lock screen's status texts: the sync age and the connected tills.

#include "features/auth/lock_status_texts.hpp"

#include <gtest/gtest.h>

namespace {

using orvik_app::auth::lockSyncedText;
using orvik_app::auth::lockTillsText;

TEST(LockStatusTexts, SyncedAge) {
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    const struct {
        const char* name;
        const char* locale;
        bool syncs;
        std::optional<std::string> upload, download;
        std::optional<QString> text;
    } cases[] = {
        {"no sync", "en", false, "2026-03-02T09:59:00.000Z", std::nullopt, std::nullopt},
        {"nothing readable", "en", true, "garbage", std::nullopt, std::nullopt},
        {"59 minutes", "en", true, "2026-03-02T09:01:00.000Z", std::nullopt, QString("Synced 59 min ago")},
        {"60 minutes", "en", true, "2026-03-02T09:00:00.000Z", std::nullopt, QString("Synced Today 09:00")},
        {"the later of both", "en", true, "2026-03-02T08:00:00.000Z", "2026-03-02T09:55:30.000Z",
         QString("Synced 4 min ago")},
        {"future clock", "en", true, std::nullopt, "2026-03-02T10:07:00.000Z", QString("Synced just now")},
        {"Swahili", "sw", true, "2026-03-02T09:58:00.000Z", std::nullopt, QString("Imesawazishwa dakika 2 zilizopita")},
        {"Swahili just now", "sw", true, "2026-03-02T10:00:00.000Z", std::nullopt, QString("Imesawazishwa sasa hivi")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lockSyncedText(c.locale, c.syncs, c.upload, c.download, now), c.text);
    }
}

TEST(LockStatusTexts, ConnectedTills) {
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    const std::vector<std::string> seen = {"2026-03-02T09:58:01.000Z",  // 119 s ago
                                           "2026-03-02T09:58:00.000Z",  // 120 s ago
                                           "2026-03-02T10:05:00.000Z",  // ahead of this clock
                                           "never"};
    EXPECT_EQ(lockTillsText("en", false, seen, now), std::optional<QString>("2 of 4 tills connected"));
    EXPECT_EQ(lockTillsText("sw", false, seen, now), std::optional<QString>("Kaunta 2 kati ya 4 zimeunganishwa"));
    EXPECT_EQ(lockTillsText("en", true, seen, now), std::nullopt);
    EXPECT_EQ(lockTillsText("en", false, {}, now), std::nullopt);
}

}  // namespace
