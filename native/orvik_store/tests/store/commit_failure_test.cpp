#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

// A second program reading the workspace holds a shared lock, so the
// outermost RELEASE (the commit) of the store answers SQLITE_BUSY.
class StoreCommitFailureTest : public ::testing::Test {
  protected:
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvik_commit_failure_" + std::to_string(::getpid()) + ".sqlite");

    void SetUp() override { std::filesystem::remove(path); }
    void TearDown() override { std::filesystem::remove(path); }

    static bool in_sqlite_transaction(Store& store) { return sqlite3_get_autocommit(store.connection().handle()) == 0; }
};

struct CommitFailureCase {
    const char* label;
    bool work_fails;  // the work throws, so the end rolls back instead of committing
};

TEST_F(StoreCommitFailureTest, FailedOutermostEndLeavesNoTransactionBehind) {
    const CommitFailureCase cases[] = {{"commit", false}, {"rollback", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(path);
        {
            auto store = Store::open(path.string(), test_support::kCompany);
            auto reader = sqlite::Connection::open(path.string(), SQLITE_OPEN_READONLY);
            reader.exec("BEGIN");
            reader.query_int("SELECT count(*) FROM products");  // takes the shared lock

            try {
                store->transaction([&](Store& s) {
                    s.entity("products").save(test_support::product("p-lost"));
                    if (c.work_fails) throw std::runtime_error("the work fails");
                });
                ADD_FAILURE() << "the end of the transaction must report a failure";
            } catch (const StoreError& error) {
                EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
                EXPECT_EQ(error.sqlite_code() & 0xff, SQLITE_BUSY) << error.what();
            } catch (const std::runtime_error& error) {
                // The rollback's own RELEASE may succeed: then the work's error arrives.
                EXPECT_TRUE(c.work_fails) << error.what();
            }
            EXPECT_EQ(store->depth(), 0u);
            EXPECT_FALSE(in_sqlite_transaction(*store))
                << "a failed end must not leave the database inside a transaction";
            reader.exec("COMMIT");

            // The next transaction really commits.
            store->transaction([](Store& s) { s.entity("products").save(test_support::product("p-kept")); });
            EXPECT_FALSE(in_sqlite_transaction(*store));
        }
        auto reopened = Store::open(path.string(), test_support::kCompany);
        EXPECT_TRUE(reopened->entity("products").by_id("p-kept").has_value());
        EXPECT_FALSE(reopened->entity("products").by_id("p-lost").has_value())
            << "a commit reported as failed writes nothing";
    }
}

TEST_F(StoreCommitFailureTest, FailedCommitKeepsChangedTablesForTheNextEnd) {
    auto store = Store::open(path.string(), test_support::kCompany);
    auto receiver = store->changes().subscribe();
    auto reader = sqlite::Connection::open(path.string(), SQLITE_OPEN_READONLY);
    reader.exec("BEGIN");
    reader.query_int("SELECT count(*) FROM products");
    EXPECT_THROW(store->transaction([](Store& s) { s.entity("products").save(test_support::product("p-1")); }),
                 StoreError);
    reader.exec("COMMIT");
    EXPECT_EQ(store->activity().mark_count(), 0u);
    EXPECT_EQ(store->changed_tables(), TableSet{"products"});
    EXPECT_EQ(receiver.try_receive().status, Receiver::Status::Timeout);
    store->transaction([](Store& s) { s.note_change("customers"); });
    const auto received = receiver.try_receive();
    ASSERT_EQ(received.status, Receiver::Status::Message);
    EXPECT_EQ(received.tables, (TableSet{"customers", "products"}));
}

// A store savepoint inside a transaction that someone else opened leaves that
// transaction to its owner, even when its own end fails.
TEST_F(StoreCommitFailureTest, ForeignOuterTransactionIsNotRolledBack) {
    auto store = Store::open(path.string(), test_support::kCompany);
    store->connection().exec("BEGIN");
    store->entity("products").save(test_support::product("p-outside"));
    EXPECT_THROW(store->transaction([](Store& s) {
        s.note_change("products");
        s.connection().exec("RELEASE orvik_sp_0");  // makes the store's own RELEASE fail
    }),
                 StoreError);
    EXPECT_TRUE(in_sqlite_transaction(*store));
    store->connection().exec("COMMIT");
    EXPECT_TRUE(store->entity("products").by_id("p-outside").has_value());
}

}  // namespace
}  // namespace orvik_store::store
