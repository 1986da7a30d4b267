#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;

TEST(WorkspaceRoundTripTest, ArchiveRestoredIntoANewWorkspaceGivesTheSameRows) {
    auto source = Store::open_memory(kDumpCompany);
    fill_every_table(*source);
    const json before = rows_by_table(*source);
    for (const auto& [table, rows] : before.items()) EXPECT_FALSE(rows.empty()) << table << " was not filled";

    ExportRequest request;
    request.app_version = "1.2.3";
    request.company_name = "Dump Co";
    request.created_at = kDumpStamp;
    request.created_at_ms = 1000;
    const Bytes archive = WorkspaceBackup(*source).export_backup(request);
    const OqzBackup read = read_oqz_backup(archive);
    EXPECT_EQ(read.manifest().backup_id, "backup-rs");
    EXPECT_EQ(read.manifest().company_id, kDumpCompany);

    auto target = Store::open_memory(kDumpCompany);
    WorkspaceBackup(*target).replace_dataset(read.dataset(), std::nullopt);
    const json after = rows_by_table(*target);
    for (const auto& [table, rows] : before.items()) {
        ASSERT_EQ(after.at(table).size(), rows.size()) << table;
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(after.at(table)[i], rows[i]) << table << " row " << i;
    }
    EXPECT_EQ(WorkspaceBackup(*target).dataset_revision(), WorkspaceBackup(*source).dataset_revision());
}

}  // namespace
