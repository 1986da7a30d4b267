#include "orvik_native/backups/native_backup.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "support/operations_workspace.hpp"
#include "support/unavailable_expect.hpp"

namespace native_backup_test {

using namespace orvik_native::backups;
using operations_test::endingOf;
using operations_test::NamedCall;

TEST(BackupRecordsTest, ARequestIsAValueOfItsThreeFields) {
    const LocalBackupRequest request{kAppVersionLabel, "/data/attachments", "/data/media"};
    const LocalBackupRequest same{kAppVersionLabel, "/data/attachments", "/data/media"};
    EXPECT_EQ(request, same);
    EXPECT_EQ(request.hashCode(), same.hashCode());
    const LocalBackupRequest others[] = {
        {"0.0.9", "/data/attachments", "/data/media"},
        {kAppVersionLabel, "/data/media", "/data/attachments"},  // the folders swapped
        {kAppVersionLabel, "/data/attachments", "/data/pictures"},
    };
    std::unordered_set<std::size_t> hashes{request.hashCode()};
    for (const auto& other : others) {
        EXPECT_NE(request, other) << other.appVersion << " " << other.attachmentsDirectory;
        hashes.insert(other.hashCode());
    }
    EXPECT_EQ(hashes.size(), 4u);
}

TEST(BackupRecordsTest, ArchiveTimesAreReadOrNone) {
    EXPECT_FALSE(backupTime(std::nullopt));  // the core sent none
    EXPECT_FALSE(backupTime(""));
    EXPECT_FALSE(backupTime("last Tuesday"));
    const auto taken = backupTime("2026-02-03T04:05:06.789Z");
    ASSERT_TRUE(taken);
    EXPECT_EQ(orvik_common::time::iso8601_utc(*taken), "2026-02-03T04:05:06.789Z");
}

TEST(NativeBackupTest, EveryCallFailsAsUnavailableAndWritesNothing) {
    operations_test::OperationsWorkspace fixture;
    fixture.saveCategory("cat-1", "Drinks");
    const auto backups = fixture.folder() / "backups";
    std::filesystem::create_directories(backups);
    NativeBackup backup(fixture.shared());
    NativeRehome rehome(fixture.shared());
    const NamedCall calls[] = {
        {"listLocal", [&] { return endingOf(NativeBackup::listLocal(backups.string())); }},
        {"describeLocal", [&] { return endingOf(NativeBackup::describeLocal((backups / "a.oqz").string())); }},
        {"createLocal", [&] { return endingOf(backup.createLocal("/tmp/none-a", backups.string(), "/tmp/none-m")); }},
        {"restoreLocal", [&] { return endingOf(backup.restoreLocal((backups / "a.oqz").string(), {}, {})); }},
    };
    for (const auto& call : calls) EXPECT_EQ(call.ending(), kBackupsUnavailable) << call.name;
    EXPECT_EQ(endingOf(backup.datasetJson()), kDatasetUnavailable);
    EXPECT_EQ(endingOf(backup.dataset()), kDatasetUnavailable);
    const NamedCall moves[] = {
        {"plan", [&] { return endingOf(rehome.plan("co-other")); }},
        {"rehome", [&] { return endingOf(rehome.rehome("co-other")); }},
        {"planQueueRepair", [&] { return endingOf(rehome.planQueueRepair(operations_test::kCompany)); }},
        {"repairQueueRoutes", [&] { return endingOf(rehome.repairQueueRoutes(operations_test::kCompany)); }},
    };
    for (const auto& call : moves) EXPECT_EQ(call.ending(), kRehomeUnavailable) << call.name;

    EXPECT_TRUE(std::filesystem::is_empty(backups));
    const auto row = orvik_bridge::api::workspace::read_by_id(fixture.handle(), "product_categories", "cat-1");
    ASSERT_TRUE(row);
    EXPECT_EQ(nlohmann::json::parse(*row).at("company_id"), operations_test::kCompany);
}

}  // namespace native_backup_test
