#include "orvik_store/store/error.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "orvik_store/backup/oqz_error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::store {
namespace {

struct TextCase {
    const char* label;
    StoreError error;
    StoreError::Kind kind;
    std::string text;
    std::string diagnostic;
};

TEST(StoreErrorTest, TextFormsOfEveryVariant) {
    const std::vector<TextCase> cases = {
        {"sqlite", StoreError::sqlite(SQLITE_CONSTRAINT, "NOT NULL constraint failed: products.name"),
         StoreError::Kind::Sqlite, "NOT NULL constraint failed: products.name",
         "Sqlite(code 19: NOT NULL constraint failed: products.name)"},
        {"refused", StoreError::write_refused("A verified authority identity is required."),
         StoreError::Kind::WriteRefused, "A verified authority identity is required.",
         "WriteRefused { reason: \"A verified authority identity is required.\" }"},
        {"refused, empty", StoreError::write_refused(""), StoreError::Kind::WriteRefused, "",
         "WriteRefused { reason: \"\" }"},
        {"unknown table", StoreError::unknown_table("nope"), StoreError::Kind::UnknownTable,
         "no table named nope in the workspace schema", "UnknownTable { table: \"nope\" }"},
        {"unknown column", StoreError::unknown_column("customers", "colour"), StoreError::Kind::UnknownColumn,
         "customers has no column named colour", "UnknownColumn { table: \"customers\", column: \"colour\" }"},
        {"unsupported", StoreError::unsupported_value("products", "option_values"), StoreError::Kind::UnsupportedValue,
         "products.option_values takes a scalar; encode JSON to text before saving it",
         "UnsupportedValue { table: \"products\", column: \"option_values\" }"},
        {"backup", StoreError::backup("The archive is damaged."), StoreError::Kind::Backup, "The archive is damaged.",
         "Backup { message: \"The archive is damaged.\" }"},
        {"backup, empty", StoreError::backup(""), StoreError::Kind::Backup, "", "Backup { message: \"\" }"},
        {"replication", StoreError::replication("Invalid hub retirement history"), StoreError::Kind::Replication,
         "Invalid hub retirement history", "Replication { message: \"Invalid hub retirement history\" }"},
        {"replication, empty", StoreError::replication(""), StoreError::Kind::Replication, "",
         "Replication { message: \"\" }"},
        {"list query", StoreError::list_query("unknown list orders"), StoreError::Kind::ListQuery,
         "list query: unknown list orders", "ListQuery { message: \"unknown list orders\" }"},
        {"list query, empty", StoreError::list_query(""), StoreError::Kind::ListQuery,
         "list query: ", "ListQuery { message: \"\" }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.error.kind(), c.kind);
        EXPECT_EQ(std::string(c.error.what()), c.text);
        EXPECT_EQ(c.error.diagnostic(), c.diagnostic);
    }
}

TEST(StoreErrorTest, FieldsOfTableAndColumnVariants) {
    const auto column = StoreError::unknown_column("customers", "colour");
    EXPECT_EQ(column.table(), "customers");
    EXPECT_EQ(column.column(), "colour");
    const auto value = StoreError::unsupported_value("products", "option_values");
    EXPECT_EQ(value.table(), "products");
    EXPECT_EQ(value.column(), "option_values");
    EXPECT_EQ(StoreError::unknown_table("nope").table(), "nope");
    EXPECT_EQ(StoreError::write_refused("No.").detail(), "No.");
}

TEST(StoreErrorTest, OnlySqliteErrorsHaveASource) {
    EXPECT_TRUE(StoreError::sqlite(SQLITE_BUSY, "database is locked").has_source());
    for (const auto& error : {StoreError::write_refused("x"), StoreError::unknown_table("t"),
                              StoreError::unknown_column("t", "c"), StoreError::unsupported_value("t", "c"),
                              StoreError::backup("b"), StoreError::replication("r"), StoreError::list_query("l")}) {
        EXPECT_FALSE(error.has_source()) << error.diagnostic();
        EXPECT_EQ(error.sqlite_code(), 0);
    }
}

TEST(StoreErrorTest, SqliteFailuresKeepSqlitesOwnTextAndCode) {
    auto connection = sqlite::Connection::open(":memory:");
    connection.exec("CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
    try {
        connection.exec("INSERT INTO t (id) VALUES ('a')");
        FAIL() << "the NOT NULL constraint must refuse the row";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
        EXPECT_STREQ(error.what(), "NOT NULL constraint failed: t.name");
        EXPECT_EQ(error.sqlite_code(), SQLITE_CONSTRAINT_NOTNULL);
        EXPECT_TRUE(error.has_source());
    }
}

TEST(StoreErrorTest, ArchiveErrorsBecomeBackupErrorsWithTheirTextUnchanged) {
    using backup::OqzError;
    const OqzError errors[] = {
        OqzError::read("Backup manifest is missing."),
        OqzError::write("Could not write manifest.json: duplicate name"),
        OqzError::read(""),
    };
    const OqzError::Kind kinds[] = {OqzError::Kind::Read, OqzError::Kind::Write, OqzError::Kind::Read};
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_EQ(errors[i].kind(), kinds[i]);
        const StoreError converted = backup::to_store_error(errors[i]);
        EXPECT_EQ(converted.kind(), StoreError::Kind::Backup);
        EXPECT_STREQ(converted.what(), errors[i].what());
        EXPECT_EQ(converted.detail(), errors[i].what());
        EXPECT_EQ(converted.diagnostic(), StoreError::backup(errors[i].what()).diagnostic());
    }
}

}  // namespace
}  // namespace orvik_store::store
