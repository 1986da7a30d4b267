// The connection's statement cache stays within its bound, never drops a
// statement that is still being read, and answers alike after evictions.

#include <gtest/gtest.h>

#include <string>

#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using orvik_store::sqlite::Connection;
using orvik_store::sqlite::Statement;

std::string statement_cache_text(std::size_t n) { return "SELECT " + std::to_string(n) + " + x FROM t"; }

TEST(StatementCache, StaysBoundedAndKeepsTheStatementBeingRead) {
    auto db = Connection::open(":memory:");
    db.exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2)");
    // A read in progress: stepped once, not reset.
    Statement& reading = db.cached("SELECT x FROM t ORDER BY x");
    ASSERT_TRUE(reading.step());
    EXPECT_EQ(reading.column_int(0), 1);
    const std::size_t many = 3 * Connection::kCachedStatements;
    for (std::size_t n = 0; n < many; ++n) {
        Statement& statement = db.cached(statement_cache_text(n));
        ASSERT_TRUE(statement.step());
        EXPECT_EQ(statement.column_int(0), static_cast<std::int64_t>(n + 1));
        statement.reset();
        EXPECT_LE(db.cached_count(), Connection::kCachedStatements);
    }
    // The read goes on where it stopped.
    ASSERT_TRUE(reading.step());
    EXPECT_EQ(reading.column_int(0), 2);
    EXPECT_FALSE(reading.step());
    // Evicted texts are prepared again and answer the same.
    for (std::size_t n : {std::size_t{0}, many / 2, many - 1}) {
        Statement& statement = db.cached(statement_cache_text(n));
        ASSERT_TRUE(statement.step());
        EXPECT_EQ(statement.column_int(0), static_cast<std::int64_t>(n + 1));
    }
}

// The statements used most recently are the ones kept.
TEST(StatementCache, KeepsTheRecentlyUsedStatements) {
    auto db = Connection::open(":memory:");
    db.exec("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)");
    Statement* hot = &db.cached("SELECT x FROM t");
    for (std::size_t n = 0; n < 2 * Connection::kCachedStatements; ++n) {
        db.cached(statement_cache_text(n));
        // Used between every other statement: never the least recent.
        EXPECT_EQ(&db.cached("SELECT x FROM t"), hot) << n;
    }
}

}  // namespace
