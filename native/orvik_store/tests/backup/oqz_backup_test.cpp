#include "orvik_store/backup/oqz_backup.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>

#include "backup/zip_fixture.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace orvik_store::backup {
namespace {

using nlohmann::json;
using testing::make_zip;
using testing::patched;
using testing::zip_names;
using testing::ZipEntry;

const std::string kRefusal =
    "Not a supported Orvik .oqz file (expected app=orvik, kind=offline-backup, format=oqz, version=3).";

json valid_manifest() {
    return json{
        {"app", "orvik"}, {"kind", "offline-backup"}, {"format", "oqz"}, {"version", 3}, {"companyName", "Duka"}};
}

std::string text(const json& value) { return orvik_common::json::write_json(value); }

// The message of the OqzError that work throws, "" when it throws none.
template <typename Work>
std::string failure_of(Work&& work) {
    try {
        work();
    } catch (const OqzError& error) {
        return error.what();
    }
    return "";
}

OqzWriteInput sample_input() {
    OqzWriteInput input;
    input.app_version = "1.4.0";
    input.backup_id = "backup-rs";
    input.company_id = "co-1";
    input.company_name = "Duka la Mama";
    input.created_at = "2026-12-18T01:02:03.000Z";
    input.dataset = json{{"products", json::array({{{"id", "p1"}, {"price", 12.5}}, {{"id", "p2"}}})},
                         {"salesOrders", json::array({{{"id", "s1"}, {"lines", json::array()}}})},
                         {"notCounted", json::array({1, 2, 3})}};
    input.pending_mutations = {json{{"table", "products"}, {"recordId", "p1"}}};
    input.files = {{"media/a.png", std::string("\x89PNG\0\x01", 6)}, {"attachments/b.pdf", "%PDF-1.4"}};
    input.attachments_index = json{{"doc-1", json::array({{{"file", "b.pdf"}}})}};
    input.product_images_index = json::array({{{"mediaId", "a.png"}}});
    return input;
}

TEST(OqzWriteTest, AnEmptyBackupHoldsTheFiveFixedEntriesWithEmptyValues) {
    OqzWriteInput input;
    input.created_at = "now";
    const Bytes bytes = write_oqz_backup(input);
    EXPECT_EQ(zip_names(bytes),
              (std::vector<std::string>{"manifest.json", "data/dataset.json", "data/pending-mutations.json",
                                        "attachments/index.json", "product-images/index.json"}));
    const OqzBackup read = read_oqz_backup(bytes);
    EXPECT_EQ(read.dataset(), json::object());
    EXPECT_TRUE(read.pending_mutations().empty());
    EXPECT_EQ(read.attachments_index(), json::object());
    EXPECT_EQ(read.product_images_index(), json::array());
    EXPECT_TRUE(read.files().empty());
    ASSERT_EQ(read.manifest().item_counts.size(), 34u);
    for (const auto& [name, count] : read.manifest().item_counts) EXPECT_EQ(count, 0) << name;
}

TEST(OqzWriteTest, EveryEntryIsDeflatedWithTheFixedTimeAndModeAndJsonIsCompact) {
    const Bytes bytes = write_oqz_backup(sample_input());
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    int comment_length = -1;
    zip_get_archive_comment(archive, &comment_length, 0);
    EXPECT_EQ(comment_length, 0);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_index(archive, index, 0, &stat);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
        EXPECT_EQ(stat.encryption_method, ZIP_EM_NONE) << stat.name;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
        EXPECT_EQ(system, ZIP_OPSYS_UNIX);
        EXPECT_EQ(attributes >> 16, 0100644u) << stat.name;
        // 1980-01-01 00:00:00 local time as libzip reads the DOS words back.
        const std::tm* when = std::localtime(&stat.mtime);
        EXPECT_EQ(when->tm_year, 80);
        EXPECT_EQ(when->tm_mon, 0);
        EXPECT_EQ(when->tm_mday, 1);
        EXPECT_EQ(when->tm_hour * 3600 + when->tm_min * 60 + when->tm_sec, 0);
    }
    zip_file_t* manifest = zip_fopen(archive, "manifest.json", 0);
    char buffer[4096];
    const zip_int64_t got = zip_fread(manifest, buffer, sizeof buffer);
    zip_fclose(manifest);
    zip_discard(archive);
    zip_error_fini(&error);
    const std::string manifest_text(buffer, static_cast<std::size_t>(got));
    EXPECT_EQ(manifest_text.find(' '), manifest_text.find("Duka la Mama") + 4) << "no space outside texts";
    EXPECT_EQ(manifest_text.rfind("{\"app\":\"orvik\",\"appVersion\":\"1.4.0\",\"backupId\":\"backup-rs\",", 0), 0u);
    EXPECT_NE(manifest_text.find("\"entries\":{\"attachmentsIndex\":\"attachments/index.json\",\"dataset\":\"data/"
                                 "dataset.json\",\"pendingMutations\":\"data/pending-mutations.json\","
                                 "\"productImagesIndex\":\"product-images/index.json\"}"),
              std::string::npos);
    EXPECT_NE(manifest_text.find("\"format\":\"oqz\""), std::string::npos);
    EXPECT_NE(manifest_text.find("\"kind\":\"offline-backup\",\"version\":3}"), std::string::npos);
}

TEST(OqzWriteTest, WhatIsWrittenReadsBackWhole) {
    const OqzWriteInput input = sample_input();
    const Bytes bytes = write_oqz_backup(input);
    EXPECT_EQ(zip_names(bytes).at(5), "attachments/b.pdf") << "media entries in byte order after the fixed five";
    EXPECT_EQ(zip_names(bytes).at(6), "media/a.png");

    const OqzBackup read = read_oqz_backup(bytes);
    const OqzManifest& manifest = read.manifest();
    EXPECT_EQ(manifest.app_version, "1.4.0");
    EXPECT_EQ(manifest.backup_id, "backup-rs");
    EXPECT_EQ(manifest.company_id, "co-1");
    EXPECT_EQ(manifest.company_name, "Duka la Mama");
    EXPECT_EQ(manifest.created_at, "2026-12-18T01:02:03.000Z");
    EXPECT_EQ(manifest.item_counts.at("products"), 2);
    EXPECT_EQ(manifest.item_counts.at("users"), 0);
    EXPECT_EQ(manifest.item_counts.at("salesOrders"), 1);
    EXPECT_EQ(manifest.item_counts.count("notCounted"), 0u);
    EXPECT_EQ(text(read.dataset()), text(input.dataset)) << "reals stay reals";
    EXPECT_EQ(read.pending_mutations(), input.pending_mutations);
    EXPECT_EQ(read.attachments_index(), input.attachments_index);
    EXPECT_EQ(read.product_images_index(), input.product_images_index);
    EXPECT_EQ(read.files(), input.files);
    EXPECT_EQ(read.collection("products").size(), 2u);
    EXPECT_TRUE(read.collection("salesOrders").at(0).contains("lines"));
}

TEST(OqzWriteTest, AFileUnderAFixedNameFailsTheWriteNamingIt) {
    for (const char* name : {"manifest.json", "data/dataset.json", "data/pending-mutations.json",
                             "attachments/index.json", "product-images/index.json"}) {
        OqzWriteInput input;
        input.files[name] = "x";
        const std::string message = failure_of([&] { write_oqz_backup(input); });
        EXPECT_EQ(message.rfind("Could not write " + std::string(name) + ": ", 0), 0u) << message;
    }
}

TEST(OqzItemCountsTest, OnlyArraysOfTheCountedCollectionsCount) {
    const auto counts = oqz_item_counts(json{{"products", json::array({1, 2})},
                                             {"customers", json::object()},
                                             {"suppliers", "x"},
                                             {"extra", json::array({1})}});
    ASSERT_EQ(counts.size(), counted_collections().size());
    EXPECT_EQ(counts.at("products"), 2);
    EXPECT_EQ(counts.at("customers"), 0);
    EXPECT_EQ(counts.at("suppliers"), 0);
    EXPECT_EQ(counts.at("users"), 0);
    EXPECT_EQ(counted_collections().front(), "users");
    EXPECT_EQ(counted_collections().back(), "auditLogs");
}

TEST(OqzManifestTest, OnlyTheOneFormatIsAccepted) {
    const struct {
        const char* key;
        json value;  // null removes the key
    } refused[] = {
        {"version", 2},       {"version", 4},    {"version", "3"},    {"version", 3.0},
        {"version", nullptr}, {"app", "Orvik"},  {"app", nullptr},    {"kind", "online-backup"},
        {"kind", nullptr},    {"format", "zip"}, {"format", nullptr}, {"app", 1},
    };
    for (const auto& change : refused) {
        json manifest = valid_manifest();
        if (change.value.is_null()) {
            manifest.erase(change.key);
        } else {
            manifest[change.key] = change.value;
        }
        EXPECT_EQ(failure_of([&] { OqzManifest::from_json(manifest); }), kRefusal) << text(manifest);
    }
    EXPECT_EQ(failure_of([&] { OqzManifest::from_json(json::array()); }), kRefusal);
    EXPECT_EQ(OqzManifest::from_json(valid_manifest()).company_name, "Duka");
}

TEST(OqzManifestTest, CountsAndTextsAreReadLeniently) {
    json manifest = valid_manifest();
    manifest.erase("companyName");
    manifest["backupId"] = 7;
    manifest["itemCounts"] = {
        {"products", "7"}, {"users", 1.5}, {"customers", -4}, {"custom", 9}, {"huge", 18446744073709551615u}};
    const OqzManifest read = OqzManifest::from_json(manifest);
    EXPECT_EQ(read.company_name, "");
    EXPECT_EQ(read.backup_id, "");
    EXPECT_EQ(read.item_counts, (std::map<std::string, std::int64_t>{
                                    {"products", 0}, {"users", 0}, {"customers", -4}, {"custom", 9}, {"huge", 0}}));
    for (const json& counts : {json(), json::array({1}), json("x")}) {
        json other = valid_manifest();
        if (!counts.is_null()) other["itemCounts"] = counts;
        EXPECT_TRUE(OqzManifest::from_json(other).item_counts.empty());
    }
}

TEST(OqzReadTest, DamagedOrMissingEntriesGiveTheirSentences) {
    const std::string manifest = text(valid_manifest());
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        std::string message;  // exact, or a prefix when it ends with ": "
    } cases[] = {
        {"no manifest", {{"data/dataset.json", "{}"}}, "Backup manifest is missing."},
        {"bad dataset before a missing manifest",
         {{"data/dataset.json", "{oops"}},
         "data/dataset.json is not valid JSON: "},
        {"dataset not an object",
         {{"manifest.json", manifest}, {"data/dataset.json", "[]"}},
         "data/dataset.json is not a JSON object."},
        {"manifest an array", {{"manifest.json", "[1]"}}, "manifest.json is not a JSON object."},
        {"bad mutations",
         {{"manifest.json", manifest}, {"data/pending-mutations.json", "[1,"}},
         "data/pending-mutations.json is not valid JSON: "},
        {"bad attachments index",
         {{"manifest.json", manifest}, {"attachments/index.json", ""}},
         "attachments/index.json is not valid JSON: "},
        {"other version read whole first",
         {{"manifest.json",
           text(json{{"app", "orvik"}, {"kind", "offline-backup"}, {"format", "oqz"}, {"version", 2}})},
          {"data/dataset.json", "{}"}},
         kRefusal},
        {"only a look-alike manifest",
         {{"Manifest.json", manifest}, {"./manifest.json", manifest}},
         "Backup manifest is missing."},
    };
    for (const auto& c : cases) {
        const std::string message = failure_of([&] { read_oqz_backup(make_zip(c.entries)); });
        if (c.message.ends_with(": ")) {
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
            EXPECT_GT(message.size(), c.message.size()) << c.what << ": the cause is given";
        } else {
            EXPECT_EQ(message, c.message) << c.what;
        }
    }
}

TEST(OqzReadTest, EntriesAreRoutedByTheirExactNames) {
    const OqzBackup read = read_oqz_backup(make_zip({
        {"Manifest.json", "not json at all"},
        {"./manifest.json", "{}"},
        {"manifest.json", text(valid_manifest())},
        {"data/pending-mutations.json", "{\"not\":\"a list\"}"},
        {"folder/", ""},
        {"link", "/etc/passwd", ZIP_CM_STORE, nullptr, 0120777},
        {"media/m1", "bytes"},
    }));
    EXPECT_EQ(read.files(),
              (std::map<std::string, Bytes>{
                  {"./manifest.json", "{}"}, {"Manifest.json", "not json at all"}, {"media/m1", "bytes"}}));
    EXPECT_TRUE(read.pending_mutations().empty());
    EXPECT_FALSE(read.attachments_index().has_value());
    EXPECT_FALSE(read.product_images_index().has_value());
    EXPECT_EQ(read.dataset(), json::object());
    EXPECT_TRUE(read.collection("products").empty());
}

TEST(OqzReadTest, ALaterEntryOfTheSameNameReplacesTheEarlier) {
    // libzip refuses to write two entries of one name: rename one in the bytes.
    const std::string archive =
        patched(make_zip({{"manifest.json", text(valid_manifest())}, {"media/1", "first"}, {"media/2", "second"}}),
                "media/2", "media/1");
    const OqzBackup read = read_oqz_backup(archive);
    EXPECT_EQ(read.files(), (std::map<std::string, Bytes>{{"media/1", "second"}}));
}

TEST(OqzReadTest, BytesThatAreNoArchiveOrDamagedContentAreRefused) {
    EXPECT_EQ(failure_of([] { read_oqz_backup("certainly not a zip file"); }).rfind("Could not read the archive: ", 0),
              0u);
    EXPECT_EQ(failure_of([] { read_oqz_backup(""); }).rfind("Could not read the archive: ", 0), 0u);
    // A stored entry whose bytes change after the CRC was recorded.
    const std::string damaged = patched(
        make_zip({{"manifest.json", text(valid_manifest())}, {"media/x", "original content"}}), "original", "ORIGINAL");
    EXPECT_EQ(failure_of([&] { read_oqz_backup(damaged); }).rfind("Could not read media/x: ", 0), 0u);
    // Cut short: the central directory is gone.
    const Bytes whole = write_oqz_backup(sample_input());
    EXPECT_EQ(failure_of([&] {
                  read_oqz_backup(whole.substr(0, whole.size() / 2));
              }).rfind("Could not read the archive: ", 0),
              0u);
}

TEST(OqzReadTest, AnArchiveThatExpandsTooFarIsRefused) {
    // About 100 KB on disk, 96 MiB when read: past the floor of the bound.
    const std::string zeros(96u << 20, '\0');
    const std::string bomb =
        make_zip({{"manifest.json", text(valid_manifest())}, {"media/zeros", zeros, ZIP_CM_DEFLATE}});
    ASSERT_LT(bomb.size(), 1u << 20);
    EXPECT_EQ(failure_of([&] { read_oqz_backup(bomb); }),
              "Could not read the archive: its entries expand beyond the size a backup may have");
    // The same content is fine when it is just below the floor.
    const std::string fine = make_zip(
        {{"manifest.json", text(valid_manifest())}, {"media/zeros", std::string(32u << 20, '\0'), ZIP_CM_DEFLATE}});
    EXPECT_EQ(read_oqz_backup(fine).files().at("media/zeros").size(), 32u << 20);
}

std::FILE* file_holding(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

TEST(OqzManifestReadTest, OnlyTheManifestIsReadFromTheFile) {
    const std::string manifest = text(valid_manifest());
    const OqzManifest read =
        read_oqz_manifest(file_holding(make_zip({{"data/dataset.json", "{broken"}, {"manifest.json", manifest}})));
    EXPECT_EQ(read.company_name, "Duka");
    EXPECT_EQ(read_oqz_manifest(file_holding(write_oqz_backup(sample_input()))).item_counts.at("products"), 2);

    const struct {
        const char* what;
        std::string archive;
        std::string message;
    } cases[] = {
        {"no manifest", make_zip({{"media/x", "1"}}), "Backup manifest is missing."},
        {"encrypted manifest", make_zip({{"manifest.json", manifest, ZIP_CM_STORE, "secret"}}),
         "Backup manifest is missing."},
        {"bzip2 manifest", make_zip({{"manifest.json", manifest, ZIP_CM_BZIP2}}), "Backup manifest is missing."},
        {"manifest of another kind", make_zip({{"manifest.json", "{\"app\":\"orvik\"}"}}), kRefusal},
        {"manifest not an object", make_zip({{"manifest.json", "\"x\""}}), "manifest.json is not a JSON object."},
        {"not an archive", "plain text", "Could not read the archive: "},
    };
    for (const auto& c : cases) {
        const std::string message = failure_of([&] { read_oqz_manifest(file_holding(c.archive)); });
        if (c.message.ends_with(": ")) {
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
        } else {
            EXPECT_EQ(message, c.message) << c.what;
        }
    }
}

TEST(OqzReadTest, EncryptedOrForeignMethodEntriesCannotBeOpened) {
    const std::string manifest = text(valid_manifest());
    for (const ZipEntry& entry :
         {ZipEntry{"media/x", "secret bytes", ZIP_CM_STORE, "pw"}, ZipEntry{"media/x", "packed bytes", ZIP_CM_BZIP2}}) {
        const std::string message = failure_of([&] {
            read_oqz_backup(make_zip({{"manifest.json", manifest}, entry}));
        });
        EXPECT_EQ(message.rfind("Could not read the archive: ", 0), 0u) << message;
    }
}

}  // namespace
}  // namespace orvik_store::backup
