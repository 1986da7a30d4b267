#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "restore_rows.hpp"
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

TEST(WorkspaceRoundTripTest, RestoreIntoANewWorkspaceKeepsEveryRowTheOutboxAndTheProposals) {
    auto source = Store::open_memory(kDumpCompany);
    fill_every_table(*source);
    orvik_store::policy_proposals::enqueue(*source, "u-admin", kProposalOrigin, proposal_body(), 1700000000000);
    const json before = rows_by_table(*source);

    ExportRequest request;
    request.created_at = kDumpStamp;
    const OqzBackup read = read_oqz_backup(WorkspaceBackup(*source).export_backup(request));

    auto target = Store::open_memory(kDumpCompany);
    target->connection().exec(
        "INSERT INTO pending_mutations(id,company_id,\"table\",operation,record_id,payload,created_at) "
        "VALUES('m-local','co-dump','products','upsert','p-9','{}','t')");
    const auto outbox = [](Store& store) { return WorkspaceBackup(store).all_rows(schema_table("pending_mutations")); };
    const auto outbox_before = outbox(*target);
    const OqzRestoreReport report = WorkspaceBackup(*target).restore(read);

    const json after = rows_by_table(*target);
    for (const auto& [table, rows] : before.items()) {
        ASSERT_EQ(after.at(table).size(), rows.size()) << table;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            json expected = rows[i];
            json restored = after.at(table)[i];
            if (table == "company_settings") {
                // The rebuilt settings row is stamped by the restore.
                EXPECT_NE(restored.at("updated_at"), expected.at("updated_at"));
                for (json* row : {&expected, &restored}) row->erase("updated_at");
            }
            EXPECT_EQ(restored, expected) << table << " row " << i;
        }
    }
    EXPECT_EQ(outbox(*target), outbox_before);
    EXPECT_EQ(report.restored_collections.size(), kDumpTables.size());
    EXPECT_EQ(report.total_rows, kDumpTables.size() + 2 * kLineTargets.size());
    EXPECT_EQ(orvik_store::policy_proposals::export_archived(*target),
              orvik_store::policy_proposals::export_archived(*source));
    EXPECT_EQ(WorkspaceBackup(*target).build_dataset(json::object()).at("nativePolicyProposals"),
              read.dataset().at("nativePolicyProposals"));
}

}  // namespace
