#include "orvik_bridge/api/local_backup/local_backup.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "orvik_bridge/api/backup/backup.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/store.hpp"
#include "support/bridge_test_support.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace local = orvik_bridge::api::local_backup;
namespace archive = orvik_bridge::api::backup;
namespace registry = orvik_bridge::registry;
namespace fs = std::filesystem;
using bridge_test::failure_of;
using bridge_test::kCompany;
using bridge_test::TempDir;
using nlohmann::json;
using orvik_store::store::Store;

void local_write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string local_read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void local_seed(ws::Handle handle, const json& dump) {
    registry::with_store(
        handle, [&](Store& store) { orvik_store::backup::WorkspaceBackup(store).replace_dataset(dump, std::nullopt); });
}

class LocalBackupTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }

    // A workspace with products, pictures (one removed, one outside its
    // folder) and attachments (one named outside its folder).
    void seed_business() {
        local_seed(handle,
                   {{"settings", {{"id", "s-1"}, {"companyName", "  Shop One \n"}}},
                    {"products", json::array({json{{"id", "p-1"}, {"sku", "A"}, {"name", "Apple"}}})},
                    {"productImages", json::array({json{{"id", "i-1"}, {"mediaId", "p/a.jpg"}, {"status", "active"}},
                                                   json{{"id", "i-2"}, {"mediaId", "b.jpg"}, {"status", "removed"}},
                                                   json{{"id", "i-3"}, {"mediaId", "../up.jpg"}}})}});
        local_write(media / "p/a.jpg", "picture-a");
        local_write(media / "b.jpg", "picture-b");
        local_write(dir.file("up.jpg"), "outside");
        local_write(attachments / "inv/1.pdf", "pdf-1");
        local_write(dir.file("secret.txt"), "secret");
        local_write(attachments / "index.json",
                    json{{"doc-1", json::array({json{{"filePath", "inv/1.pdf"}, {"size", 5}},
                                                json{{"filePath", "../secret.txt"}}, json{{"filePath", ""}}})},
                         {"doc-2", "not a list"}}
                        .dump(2));
    }

    TempDir dir;
    fs::path backups = dir.file("backups");
    fs::path attachments = dir.file("attachments");
    fs::path media = dir.file("media");
    ws::Handle handle = 0;
};

TEST_F(LocalBackupTest, ABackupRestoredIntoAnotherWorkspaceBringsItsRowsAndFiles) {
    seed_business();
    local::LocalBackupRequest request;
    request.app_version = "1.0.0";
    request.attachments_dir = attachments.string();
    request.media_dir = media.string();
    const local::LocalBackupEntry created = local::create_local_backup(handle, backups.string(), request);
    EXPECT_TRUE(std::regex_match(created.file_name, std::regex(R"(orvik-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.oqz)")))
        << created.file_name;
    EXPECT_EQ(created.company_name, "Shop One");
    EXPECT_EQ(created.app_version, "1.0.0");
    EXPECT_EQ(created.item_count, 1);
    EXPECT_FALSE(created.error.has_value());
    EXPECT_EQ(created.size_bytes, static_cast<std::int64_t>(fs::file_size(created.path)));

    const auto read = orvik_store::backup::read_oqz_backup(local_read(created.path));
    std::set<std::string> names;
    for (const auto& [name, bytes] : read.files()) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"attachments/inv/1.pdf", "media/p/a.jpg"}));
    ASSERT_TRUE(read.product_images_index().has_value());
    EXPECT_EQ(read.product_images_index()->size(), 3u);
    EXPECT_EQ(read.attachments_index()->at("doc-1").size(), 3u);

    const ws::Handle other = ws::open_memory_workspace_store(kCompany);
    TempDir there;
    const auto summary =
        local::restore_local_backup(other, created.path, there.file("att").string(), there.file("media").string());
    EXPECT_EQ(summary.files, 3);
    EXPECT_EQ(summary.restore.rows, 4);
    EXPECT_EQ(summary.restore.collections,
              (std::vector<archive::OqzCollectionCount>{{"productImages", 3}, {"products", 1}}));
    EXPECT_EQ(local_read(there.file("att") / "inv/1.pdf"), "pdf-1");
    EXPECT_EQ(local_read(there.file("media") / "p/a.jpg"), "picture-a");
    EXPECT_FALSE(fs::exists(there.file("media") / "b.jpg"));
    EXPECT_EQ(json::parse(local_read(there.file("att") / "index.json")), *read.attachments_index());
    EXPECT_EQ(ws::read_all(other, "products"), ws::read_all(handle, "products"));
    EXPECT_EQ(ws::read_all(other, "product_images"), ws::read_all(handle, "product_images"));
    ws::close_workspace_store(other);
}

TEST_F(LocalBackupTest, TheListingIsNewestFirstAndCarriesUnreadableFilesWithTheirReason) {
    EXPECT_TRUE(local::list_local_backups(backups.string()).empty());
    local_write(dir.file("plain-file"), "x");
    EXPECT_TRUE(local::list_local_backups(dir.file("plain-file").string()).empty());

    const auto archive_at = [](const std::string& created_at, const std::string& company) {
        orvik_store::backup::OqzWriteInput input;
        input.created_at = created_at;
        input.company_name = company;
        input.dataset = {{"products", json::array({1, 2})}, {"customers", json::array({3})}};
        return orvik_store::backup::write_oqz_backup(input);
    };
    local_write(backups / "orvik-2026-01-05T09-30-00.oqz", archive_at("2026-01-05T09:30:00.000Z", "First"));
    local_write(backups / "orvik-2026-01-05T09-30-00-2.oqz", archive_at("2026-01-05T09:30:00.000Z", "Second"));
    local_write(backups / "LATER.OQZ", archive_at("2026-02-01T00:00:00.000Z", "Later"));
    const std::string good = archive_at("2026-03-01T00:00:00.000Z", "Cut");
    local_write(backups / "broken.oqz", good.substr(0, good.size() / 2));
    local_write(backups / "notes.txt", "not a backup");
    fs::create_directories(backups / "folder.oqz");
    // The broken file is ordered by its modification time, set in 2025.
    const std::string broken = (backups / "broken.oqz").string();
    struct utimbuf times {
        1735689600, 1735689600
    };
    ASSERT_EQ(utime(broken.c_str(), &times), 0);

    const auto listed = local::list_local_backups(backups.string());
    std::vector<std::string> order;
    for (const auto& entry : listed) order.push_back(entry.file_name);
    EXPECT_EQ(order, (std::vector<std::string>{"LATER.OQZ", "orvik-2026-01-05T09-30-00-2.oqz",
                                               "orvik-2026-01-05T09-30-00.oqz", "broken.oqz"}));
    const auto& cut = listed.back();
    EXPECT_TRUE(cut.error.has_value());
    EXPECT_FALSE(cut.company_name || cut.created_at || cut.app_version || cut.item_count);
    EXPECT_EQ(cut.modified_at, "2025-01-01T00:00:00.000Z");
    EXPECT_EQ(listed.front().company_name, "Later");
    EXPECT_EQ(listed.front().item_count, 3);

    EXPECT_EQ(local::describe_local_backup(broken).error, cut.error);
    EXPECT_EQ(failure_of([&] { local::describe_local_backup(backups.string()); }), backups.string() + " is not a file");
    EXPECT_EQ(failure_of([&] { local::describe_local_backup((backups / "gone.oqz").string()); }),
              backups.string() + "/gone.oqz is not a file");
}

TEST_F(LocalBackupTest, DeletingTouchesOnlyBackupFiles) {
    local_write(backups / "OLD.OQZ", "x");
    local_write(backups / "notes.txt", "x");
    local::delete_local_backup((backups / "OLD.OQZ").string());
    EXPECT_FALSE(fs::exists(backups / "OLD.OQZ"));
    const struct {
        std::string path;
        std::string sentence;
    } cases[] = {
        {(backups / "notes.txt").string(),
         (backups / "notes.txt").string() + " is not a Orvik backup (.oqz), so it was left alone"},
        {(backups / ".oqz").string(),
         (backups / ".oqz").string() + " is not a Orvik backup (.oqz), so it was left alone"},
        {(backups / "gone.oqz").string(),
         "could not delete " + (backups / "gone.oqz").string() + ": No such file or directory"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { local::delete_local_backup(c.path); }), c.sentence);
    EXPECT_TRUE(fs::exists(backups / "notes.txt"));
}

TEST_F(LocalBackupTest, BackupsTakenInOneSecondGetCounters) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        TempDir folder;
        std::vector<std::string> names;
        for (int n = 0; n < 3; ++n)
            names.push_back(local::create_local_backup(handle, folder.file("b").string(), {}).file_name);
        const std::string stamp = names[0].substr(0, names[0].size() - 4);
        if (names[2] != stamp + "-3.oqz") continue;  // a second went by; try again
        EXPECT_EQ(names[1], stamp + "-2.oqz");
        // Without company settings the backup carries the fallback name.
        EXPECT_EQ(local::describe_local_backup(folder.file("b").string() + "/" + names[0]).company_name,
                  "Orvik workspace");
        return;
    }
    FAIL() << "three backups never fell within one second";
}

TEST_F(LocalBackupTest, AttachmentsIndexProblemsAndMissingPieces) {
    local::LocalBackupRequest request;
    request.attachments_dir = attachments.string();
    // No index: no attachments index in the archive.
    fs::create_directories(attachments);
    const auto created = local::create_local_backup(handle, backups.string(), request);
    EXPECT_EQ(orvik_store::backup::read_oqz_backup(local_read(created.path)).attachments_index(), json::object());

    const std::string index = (attachments / "index.json").string();
    local_write(index, "[]");
    EXPECT_EQ(failure_of([&] { local::create_local_backup(handle, backups.string(), request); }),
              index + " is not an attachments index (expected an object keyed by document id)");
    local_write(index, "{oops");
    EXPECT_EQ(failure_of([&] {
                  local::create_local_backup(handle, backups.string(), request);
              }).rfind(index + " is not valid JSON: ", 0),
              0u);

    // Restoring with no folders restores the rows and unpacks nothing.
    EXPECT_EQ(local::restore_local_backup(handle, created.path, std::nullopt, std::nullopt).files, 0);
    EXPECT_EQ(failure_of([&] { local::restore_local_backup(999, created.path, std::nullopt, std::nullopt); }),
              "workspace 999 is not open");
    EXPECT_EQ(failure_of([&] {
                  local::restore_local_backup(handle, (backups / "gone.oqz").string(), std::nullopt, std::nullopt);
              }),
              "could not read the backup " + (backups / "gone.oqz").string() + ": No such file or directory");
}

}  // namespace
