#include <gtest/gtest.h>

#include "support/activity_support.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::test_support {
namespace {

using store::Store;

// A failure while writing audit rows that takes the whole SQLite transaction
// with it must reach the caller: the business rows are gone, so the commit
// may not report success.
TEST(ActivityFlushRollbackTest, AnAuditFailureThatUndoesTheTransactionFailsTheCommit) {
    auto store = Store::open_memory(kCompany);
    store->connection().exec(
        "CREATE TEMP TRIGGER undo_everything BEFORE INSERT ON audit_logs "
        "BEGIN SELECT RAISE(ROLLBACK, 'audit undid the transaction'); END");
    testing::internal::CaptureStderr();
    EXPECT_THROW(save(*store, "products", test_support::product("p-1")), store::StoreError);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.rfind("activity log: entries for this commit were not written: ", 0), 0u) << printed;
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM pending_mutations"), 0);
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(store->activity().observation_count(), 0u);
    EXPECT_EQ(store->activity().mark_count(), 0u);

    store->connection().exec("DROP TRIGGER temp.undo_everything");
    save(*store, "products", test_support::product("p-2"));
    EXPECT_EQ(test_support::count_rows(*store, "audit_logs"), 1);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
}

}  // namespace
}  // namespace orvik_store::test_support
