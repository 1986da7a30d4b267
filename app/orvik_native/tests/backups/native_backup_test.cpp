#include "orvik_native/backups/native_backup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "support/operations_workspace.hpp"
#include "orvik_native/bridge/wait_for.hpp"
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

TEST(NativeBackupTest, RehomeCallsFailAsUnavailableAndWriteNothing) {
    operations_test::OperationsWorkspace fixture;
    fixture.saveCategory("cat-1", "Drinks");
    NativeRehome rehome(fixture.shared());
    const NamedCall moves[] = {
        {"plan", [&] { return endingOf(rehome.plan("co-other")); }},
        {"rehome", [&] { return endingOf(rehome.rehome("co-other")); }},
        {"planQueueRepair", [&] { return endingOf(rehome.planQueueRepair(operations_test::kCompany)); }},
        {"repairQueueRoutes", [&] { return endingOf(rehome.repairQueueRoutes(operations_test::kCompany)); }},
    };
    for (const auto& call : moves) EXPECT_EQ(call.ending(), kRehomeUnavailable) << call.name;

    const auto row = orvik_bridge::api::workspace::read_by_id(fixture.handle(), "product_categories", "cat-1");
    ASSERT_TRUE(row);
    EXPECT_EQ(nlohmann::json::parse(*row).at("company_id"), operations_test::kCompany);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(NativeBackupTest, ALocalBackupIsListedDescribedAndRestoredOverARealWorkspace) {
    using orvik_native::bridge::waitForTask;
    namespace core = orvik_bridge::api::workspace;
    operations_test::OperationsWorkspace fixture;
    fixture.saveCategory("cat-1", "Drinks");
    const auto root = fixture.folder();
    writeFile(root / "attachments" / "index.json", R"({"doc-1":[{"filePath":"inv/1.pdf"}]})");
    writeFile(root / "attachments" / "inv" / "1.pdf", "pdf");
    std::filesystem::create_directories(root / "media");
    NativeBackup backup(fixture.shared());

    const LocalBackup created = waitForTask(
        backup.createLocal((root / "attachments").string(), (root / "backups").string(), (root / "media").string()));
    EXPECT_EQ(std::filesystem::path(created.path).parent_path(), root / "backups");
    EXPECT_EQ(created.file.rfind("orvik-", 0), 0u) << created.file;
    EXPECT_EQ(created.bytes, static_cast<std::int64_t>(std::filesystem::file_size(created.path)));
    EXPECT_TRUE(created.takenAt && created.modifiedAt);
    EXPECT_EQ(created.note, kAppVersionLabel);
    EXPECT_FALSE(created.problem);

    const std::vector<LocalBackup> listed = waitForTask(NativeBackup::listLocal((root / "backups").string()));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, created.path);
    EXPECT_EQ(waitForTask(NativeBackup::describeLocal(created.path)).takenAt, created.takenAt);
    writeFile(root / "backups" / "cut.oqz", readFile(created.path).substr(0, 50));
    EXPECT_TRUE(waitForTask(NativeBackup::describeLocal((root / "backups" / "cut.oqz").string())).problem);

    // A change after the backup is undone by the restore; the files come back.
    fixture.saveCategory("cat-2", "Snacks");
    const LocalRestore restored = waitForTask(backup.restoreLocal(
        created.path, (root / "restored-attachments").string(), (root / "restored-media").string()));
    EXPECT_EQ(restored.files, 2);
    EXPECT_GE(restored.restore.rows, 1);
    EXPECT_FALSE(core::read_by_id(fixture.handle(), "product_categories", "cat-2"));
    EXPECT_TRUE(core::read_by_id(fixture.handle(), "product_categories", "cat-1"));
    EXPECT_EQ(readFile(root / "restored-attachments" / "inv" / "1.pdf"), "pdf");
    EXPECT_TRUE(waitForTask(backup.dataset()).contains("productCategories"));

    EXPECT_EQ(endingOf(NativeBackup::describeLocal((root / "none.oqz").string())),
              "(other) " + (root / "none.oqz").string() + " is not a file");
    fixture.closeStore();
    EXPECT_EQ(endingOf(backup.restoreLocal(created.path, {}, {})), "(other) " + fixture.notOpenSentence());
}

}  // namespace native_backup_test
