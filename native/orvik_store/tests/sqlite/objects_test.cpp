#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::sqlite {
namespace {

// Remembered answers must follow the schema through rollbacks: undoing a
// CREATE TABLE puts the schema cookie back, and the next change raises it to
// the value it had while the undone table existed.
TEST(ConnectionObjects, AnswersFollowUndoneSchemaChanges) {
    struct Case {
        const char* label;
        const char* open;  // opens the change that is undone
        const char* undo_and_change;
    };
    const Case cases[] = {
        {"transaction", "BEGIN; CREATE TABLE gone (x)", "ROLLBACK; CREATE TABLE other (x)"},
        {"savepoint", "SAVEPOINT s; CREATE TABLE gone (x)", "ROLLBACK TO s; RELEASE s; CREATE TABLE other (x)"},
        {"savepoint left open", "SAVEPOINT s; CREATE TABLE gone (x)",
         "ROLLBACK TO s; CREATE TABLE other (x); RELEASE s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto db = Connection::open(":memory:");
        EXPECT_FALSE(db.table_exists("gone"));
        db.exec(c.open);
        EXPECT_TRUE(db.table_exists("gone"));
        EXPECT_TRUE(db.object_exists("gone"));
        db.exec(c.undo_and_change);
        EXPECT_FALSE(db.table_exists("gone"));
        EXPECT_FALSE(db.object_exists("gone"));
        EXPECT_TRUE(db.table_exists("other"));
    }
}

TEST(ConnectionObjects, AnswersFollowChangesOfThisAndOtherConnections) {
    const auto path =
        std::filesystem::temp_directory_path() / ("orvik_objects_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        auto db = Connection::open(path.string());
        EXPECT_FALSE(db.table_exists("t"));
        db.exec("CREATE TABLE t (x)");
        EXPECT_TRUE(db.table_exists("t"));
        EXPECT_FALSE(db.object_exists("t", "index")) << "the type is part of the question";
        db.exec("CREATE INDEX t_x ON t (x)");
        EXPECT_TRUE(db.object_exists("t_x", "index"));
        {
            auto other = Connection::open(path.string());
            other.exec("DROP TABLE t; CREATE TABLE u (x)");
        }
        EXPECT_FALSE(db.table_exists("t"));
        EXPECT_FALSE(db.object_exists("t_x"));
        EXPECT_TRUE(db.table_exists("u"));
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace orvik_store::sqlite
