#include "orvik_bridge/api/backup/backup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_store/backup/oqz_backup.hpp"
#include "support/bridge_test_support.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace archive = orvik_bridge::api::backup;
namespace fs = std::filesystem;
using bridge_test::failure_of;
using bridge_test::kCompany;
using bridge_test::TempDir;
using nlohmann::json;

void archive_write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string archive_read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under the folder, by relative path.
std::map<std::string, std::string> archive_tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!fs::is_symlink(entry.symlink_status()) && entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = archive_read(entry.path());
    }
    return files;
}

std::string archive_with(const std::map<std::string, std::string>& files,
                         std::optional<json> attachments_index = std::nullopt) {
    orvik_store::backup::OqzWriteInput input;
    input.files = files;
    input.attachments_index = std::move(attachments_index);
    return orvik_store::backup::write_oqz_backup(input);
}

TEST(BackupArchiveTest, UnpackingWritesOnlyPlainNamesInsideTheirFolders) {
    TempDir dir;
    const fs::path file = dir.file("in.oqz");
    archive_write(file, archive_with({{"attachments/../escaped.txt", "1"},
                                      {"attachments/a/../../escaped.txt", "2"},
                                      {"media//tmp/absolute.txt", "3"},
                                      {"media/./first-dot.jpg", "4"},
                                      {"media/a/./b.jpg", "5"},
                                      {"media/.thumb.jpg", "6"},
                                      {"attachments/a\\..\\..\\back.txt", "7"},
                                      {"media/C:drive.txt", "8"},
                                      {"other/x.txt", "9"},
                                      {"attachments/", "10"},
                                      {"attachments/doc/1.pdf", "11"},
                                      {"media/..", "12"}},
                                     json{{"doc", json::array({json{{"filePath", "doc/1.pdf"}}})}}));
    const fs::path root = dir.file("root");
    const fs::path attachments = root / "attachments";
    const fs::path media = root / "media";
    EXPECT_EQ(archive::unpack_oqz_files(file.string(), attachments.string(), media.string(),
                                        (attachments / "index.json").string()),
              4u);
    EXPECT_EQ(archive_tree(root),
              (std::map<std::string, std::string>{{"attachments/doc/1.pdf", "11"},
                                                  {"attachments/index.json", R"({"doc":[{"filePath":"doc/1.pdf"}]})"},
                                                  {"media/.thumb.jpg", "6"},
                                                  {"media/a/b.jpg", "5"}}));
    EXPECT_FALSE(fs::exists(dir.file("escaped.txt")));
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));

    // No folders and no index path: nothing is written.
    EXPECT_EQ(archive::unpack_oqz_files(file.string(), std::nullopt, std::nullopt, std::nullopt), 0u);
}

TEST(BackupArchiveTest, UnpackingNeverWritesThroughASymbolicLink) {
    TempDir dir;
    const fs::path outside = dir.file("outside");
    fs::create_directories(outside);
    archive_write(outside / "victim.txt", "kept");
    const fs::path media = dir.file("media");
    fs::create_directories(media);
    fs::create_directory_symlink(outside, media / "linked-folder");
    fs::create_symlink(outside / "victim.txt", media / "linked-file.txt");

    const struct {
        const char* entry;
        fs::path link;
    } cases[] = {{"media/linked-folder/planted.txt", media / "linked-folder"},
                 {"media/linked-file.txt", media / "linked-file.txt"}};
    for (const auto& c : cases) {
        const fs::path file = dir.file("hostile.oqz");
        archive_write(file, archive_with({{c.entry, "payload"}}));
        const std::string target = media.string() + "/" + std::string(c.entry).substr(6);
        EXPECT_EQ(
            failure_of([&] { archive::unpack_oqz_files(file.string(), std::nullopt, media.string(), std::nullopt); }),
            "could not write " + target + ": " + c.link.string() + " is a symbolic link, which a backup never follows")
            << c.entry;
    }
    EXPECT_EQ(archive_tree(outside), (std::map<std::string, std::string>{{"victim.txt", "kept"}}));
}

TEST(BackupArchiveTest, ExportFailuresNameWhatFailed) {
    TempDir dir;
    const ws::Handle handle = ws::open_memory_workspace_store(kCompany);
    const std::string missing = dir.file("gone.jpg").string();
    const struct {
        const char* name;
        std::string path;
        archive::OqzExport request;
        std::string sentence;
    } cases[] = {
        {"carried file gone",
         dir.file("a.oqz").string(),
         {.files = {{"media/gone.jpg", missing}}},
         "could not read " + missing + " for the backup: No such file or directory"},
        {"no folder",
         dir.file("nope/a.oqz").string(),
         {},
         "could not write the backup to " + dir.file("nope/a.oqz").string() + ": No such file or directory"},
        {"base archive gone",
         dir.file("a.oqz").string(),
         {.base_archive = missing},
         "could not read the backup " + missing + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { archive::export_oqz_backup(handle, c.path, c.request); }), c.sentence) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir.file("a.oqz")));
    archive::OqzExport bad_index;
    bad_index.product_images_index = "[1,";
    EXPECT_EQ(failure_of([&] {
                  archive::export_oqz_backup(handle, dir.file("a.oqz").string(), bad_index);
              }).rfind("productImagesIndex is not valid JSON: ", 0),
              0u);
    EXPECT_EQ(failure_of([&] { archive::replace_workspace_dataset(handle, "[]", std::nullopt); }),
              "a dataset must be a JSON object");

    // Two files under one name: the later one is carried.
    archive_write(dir.file("one"), "first");
    archive_write(dir.file("two"), "second");
    archive::OqzExport twice;
    twice.files = {{"media/x", dir.file("one").string()}, {"media/x", dir.file("two").string()}};
    const std::uint64_t written = archive::export_oqz_backup(handle, dir.file("b.oqz").string(), twice);
    EXPECT_EQ(written, fs::file_size(dir.file("b.oqz")));
    EXPECT_EQ(orvik_store::backup::read_oqz_backup(archive_read(dir.file("b.oqz"))).files().at("media/x"), "second");
    EXPECT_EQ(failure_of([&] { archive::workspace_dataset(999); }), "workspace 999 is not open");
    ws::close_workspace_store(handle);
}

}  // namespace
