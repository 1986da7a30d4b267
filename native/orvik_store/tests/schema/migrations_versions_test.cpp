// Upgrades from every older version: column order, interrupted upgrades and
// damaged files that must come through untouched.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/migrations.hpp"
#include "orvik_store/schema/schema.hpp"
#include "support/old_workspace.hpp"
#include "support/workspace_snapshot.hpp"

namespace orvik_store::schema {
namespace {

using sqlite::Connection;
using test_support::create_workspace_at;
using test_support::file_bytes;
using test_support::SchemaSnapshot;
using test_support::snapshot_schema;
using test_support::TempDir;

std::vector<std::string> upgrade_column_order(Connection& db, std::string_view table) {
    sqlite::Statement info = db.prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    info.bind(1, table);
    std::vector<std::string> names;
    while (info.step()) names.push_back(info.column_text(0));
    return names;
}

std::vector<std::string> catalogue_column_order(const schema::TableSpec& desc) {
    std::vector<std::string> names;
    for (const schema::ColumnSpec& c : desc.columns) names.emplace_back(c.name);
    return names;
}

std::size_t upgrade_dir_entries(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

class UpgradeColumnOrder : public ::testing::TestWithParam<int> {};

// ALTER TABLE can only append, and only two tables declare upgrade-added
// columns ahead of older ones; every other table must match a new workspace
// column for column.
TEST_P(UpgradeColumnOrder, OnlyTheTwoAppendedTablesDifferFromANewWorkspace) {
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    { Connection db = create_workspace_at(path, GetParam()); }
    Connection db = open_workspace(path);
    for (const schema::TableSpec& t : schema::tables()) {
        SCOPED_TRACE(std::string(t.name));
        std::vector<std::string> expected = catalogue_column_order(t);
        std::vector<std::string> actual = upgrade_column_order(db, t.name);
        if (t.name == "sales_orders" || t.name == "purchase_order_lines") {
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
        }
        EXPECT_EQ(actual, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeColumnOrder, ::testing::Range(1, 46),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// Kills the process in the middle of an upgrade (or of a new file's creation),
// after some of its pages have already reached the file; the next open must
// see the old file and finish the work.
struct KillPoint {
    int version;  // 0: a new, empty file
    int calls;    // progress-handler calls before the kill
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << "version " << point.version << ", kill after " << point.calls << " calls";
}

class InterruptedUpgrade : public ::testing::TestWithParam<KillPoint> {};

TEST_P(InterruptedUpgrade, LeavesTheOldFileAndTheNextOpenFinishesIt) {
    const int version = GetParam().version;
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    SchemaSnapshot before;
    {
        Connection db = Connection::open(path);
        if (version > 0) {
            test_support::build_workspace_at(db, version);
            db.exec(
                "INSERT INTO sales_orders(id, company_id, created_at, updated_at, number, date, "
                "customer_id, customer) VALUES ('so1', 'co', 't', 't', 'SO-1', '2024-01-01', 'c1', 'Ann')");
        }
        before = snapshot_schema(db);
    }
    const std::string bytes_before = file_bytes(path);
    static int calls_before_kill;
    calls_before_kill = GetParam().calls;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            Connection db = Connection::open(path);
            // A tiny cache makes the work spill pages into the file early.
            db.exec("PRAGMA cache_size = 1");
            sqlite3_progress_handler(
                db.handle(), 20,
                [](void*) -> int {
                    if (--calls_before_kill == 0) _exit(0);
                    return 0;
                },
                nullptr);
            if (version > 0)
                migrate(db, version);
            else
                schema::create_schema(db);
        } catch (...) {
            _exit(3);
        }
        _exit(4);  // the work finished before the kill point
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child was not killed inside the work";
    EXPECT_TRUE(std::filesystem::exists(path + "-journal"));
    // Pages of the work had reached the file: only the journal can undo them.
    EXPECT_TRUE(file_bytes(path) != bytes_before);
    {
        // A plain reader rolls the hot journal back first.
        Connection db = Connection::open(path);
        EXPECT_EQ(snapshot_schema(db), before);
        EXPECT_EQ(db.query_int("PRAGMA user_version"), version);
    }
    Connection db = open_workspace(path);
    if (version > 0) {
        EXPECT_EQ(db.query_int("SELECT count(*) FROM sales_orders WHERE id = 'so1'"), 1);
    }
    Connection fresh = open_workspace(dir.file("new.orvik"));
    EXPECT_EQ(snapshot_schema(db), snapshot_schema(fresh));
}

INSTANTIATE_TEST_SUITE_P(KillPoints, InterruptedUpgrade,
                         ::testing::Values(KillPoint{10, 50}, KillPoint{10, 400}, KillPoint{10, 2000},
                                           KillPoint{30, 300}, KillPoint{0, 300}, KillPoint{0, 1500}),
                         [](const auto& info) {
                             const KillPoint& point = info.param;
                             return (point.version == 0 ? std::string("new_file")
                                                        : "v" + std::to_string(point.version)) +
                                    "_after_" + std::to_string(point.calls) + "_calls";
                         });

void upgrade_write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct DamagedSample {
    std::string bytes;
    std::size_t page_size = 0;
};

// A workspace file of the given version with one row, read back as bytes.
DamagedSample damaged_sample(int version, const std::vector<test_support::ColumnName>& missing) {
    TempDir dir;
    const std::string path = dir.file("sample.orvik");
    DamagedSample sample;
    {
        Connection db = create_workspace_at(path, version, missing);
        db.exec(
            "INSERT INTO invoices(id, company_id, created_at, updated_at, number, date, "
            "customer_id, customer, total, paid) "
            "VALUES ('i1', 'co', 't', 't', 'INV-1', '2024-01-01', 'c1', 'Ann', 1, 0)");
        sample.page_size = static_cast<std::size_t>(db.query_int("PRAGMA page_size"));
    }
    sample.bytes = file_bytes(path);
    return sample;
}

std::string with_page_overwritten(std::string bytes, std::size_t page_size, std::size_t page) {
    std::fill(bytes.begin() + (page - 1) * page_size, bytes.begin() + page * page_size, '\x5a');
    return bytes;
}

// Damaged workspace files that need an upgrade or a repair: the open is
// refused and the file stays byte for byte as it was.
TEST(DamagedWorkspace, IsRefusedAndNeverWritten) {
    const DamagedSample old = damaged_sample(10, {});
    const DamagedSample current = damaged_sample(46, {{"customers", "tin"}});
    ASSERT_GT(old.bytes.size(), 4 * old.page_size);
    ASSERT_GT(current.bytes.size(), 4 * current.page_size);
    std::string zeroed_schema = old.bytes;
    std::fill(zeroed_schema.begin() + 100, zeroed_schema.begin() + old.page_size, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"header only", old.bytes.substr(0, 100)},
        {"truncated", old.bytes.substr(0, old.bytes.size() / 2)},
        {"schema page zeroed", zeroed_schema},
        {"old version, a table page overwritten", with_page_overwritten(old.bytes, old.page_size, 3)},
        {"current version lacking a column, a table page overwritten",
         with_page_overwritten(current.bytes, current.page_size, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("damaged.orvik");
        upgrade_write_bytes(path, c.bytes);
        try {
            open_workspace(path);
            ADD_FAILURE() << "a damaged file was opened";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite) << e.what();
            EXPECT_EQ(e.sqlite_code() & 0xff, SQLITE_CORRUPT);
            EXPECT_STREQ(e.what(), "database disk image is malformed");
        }
        EXPECT_TRUE(file_bytes(path) == c.bytes) << "the damaged file was written";
        EXPECT_EQ(upgrade_dir_entries(dir), 1u);
    }
}

}  // namespace
}  // namespace orvik_store::schema
