#include "sandbox_migration/legacy_data_migration.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace fs = std::filesystem;
using namespace orvik_app::sandbox_migration;

namespace {

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary home with an earlier install's data folder.
class LegacyMigration : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        home = fs::path(dir.path().toStdString()) / "home";
        target = home / ".local" / "share" / "orvik";
        legacy = legacyDataFolders(home)[0];
        writeText(legacy / "workspaces" / "shop" / "data.sqlite", "rows");
        writeText(legacy / "device.json", "{\"languageCode\":\"sw\"}");
    }
    void migrate() {
        migrateSandboxContainer(target, QString::fromStdString(home.string()),
                                [&](const QString& line) { log << line; });
    }

    QTemporaryDir dir;
    fs::path home, target, legacy;
    QStringList log;
};

TEST_F(LegacyMigration, CopiesTheEarlierTreeIntoAMissingOrEmptyTargetAndKeepsTheSource) {
    for (const bool emptyTargetExists : {false, true}) {
        fs::remove_all(target);
        if (emptyTargetExists) fs::create_directories(target);
        migrate();
        EXPECT_EQ(readText(target / "workspaces" / "shop" / "data.sqlite"), "rows");
        EXPECT_EQ(readText(target / "device.json"), "{\"languageCode\":\"sw\"}");
        EXPECT_FALSE(fs::exists(fs::path(target.string() + ".migrating")));
        EXPECT_TRUE(fs::exists(legacy / "device.json"));
        EXPECT_TRUE(log.isEmpty());
    }
}

TEST_F(LegacyMigration, TheContainerFolderIsTriedWhenTheFirstHasNothing) {
    const fs::path container = legacyDataFolders(home)[1];
    fs::rename(legacy, fs::path(dir.path().toStdString()) / "moved");
    writeText(container / "device.json", "from the container");
    migrate();
    EXPECT_EQ(readText(target / "device.json"), "from the container");
}

TEST_F(LegacyMigration, ATargetHoldingAnyFileIsNeverOverwritten) {
    writeText(target / "device.json", "mine");
    EXPECT_FALSE(migrateLegacyContainerData(legacy, target));
    migrate();
    EXPECT_EQ(readText(target / "device.json"), "mine");
    EXPECT_FALSE(fs::exists(target / "workspaces"));
}

TEST_F(LegacyMigration, SandboxedMissingHomeOrMissingSourceDoNothing) {
    const fs::path sandboxed = home / "Library" / "Containers" / "orvik" / "Data";
    migrateSandboxContainer(sandboxed, QString::fromStdString(home.string()), [](const QString&) {});
    EXPECT_FALSE(fs::exists(sandboxed));
    migrateSandboxContainer(target, std::nullopt, [](const QString&) {});
    migrateSandboxContainer(target, QString(), [](const QString&) {});
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(migrateLegacyContainerData(home / "nothing-here", target));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(LegacyMigration, AStagingFolderLeftByAnInterruptedRunIsReplaced) {
    writeText(fs::path(target.string() + ".migrating") / "half-copied.tmp", "x");
    EXPECT_TRUE(migrateLegacyContainerData(legacy, target));
    EXPECT_FALSE(fs::exists(target / "half-copied.tmp"));
    EXPECT_TRUE(fs::exists(target / "device.json"));
}

TEST_F(LegacyMigration, LinksAreNotCopied) {
    writeText(home / "elsewhere" / "secret.txt", "outside");
    fs::create_symlink(home / "elsewhere" / "secret.txt", legacy / "linked.txt");
    fs::create_directory_symlink(home / "elsewhere", legacy / "linked-folder");
    EXPECT_TRUE(migrateLegacyContainerData(legacy, target));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target / "linked.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target / "linked-folder")));
    EXPECT_TRUE(fs::exists(target / "device.json"));
}

TEST_F(LegacyMigration, AFailedCopyIsLoggedLeavesNoStagingAndStartUpGoesOn) {
    // A target whose parent is a file cannot be created.
    writeText(home / "blocked", "file");
    const fs::path unreachable = home / "blocked" / "orvik";
    EXPECT_THROW(migrateLegacyContainerData(legacy, unreachable), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(fs::path(unreachable.string() + ".migrating")));
    migrateSandboxContainer(unreachable, QString::fromStdString(home.string()),
                            [&](const QString& line) { log << line; });
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Sandbox container migration failed: ")) << log[0].toStdString();
    EXPECT_TRUE(fs::exists(legacy / "device.json"));
}

}  // namespace
