#include "orvik_store/schema/migrations.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/store/error.hpp"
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

std::vector<std::string> strings(Connection& db, const std::string& sql) {
    sqlite::Statement q = db.prepare(sql);
    std::vector<std::string> out;
    while (q.step()) out.push_back(q.is_null(0) ? "<null>" : q.column_text(0));
    return out;
}

bool has_column(Connection& db, const std::string& table, const std::string& column) {
    sqlite::Statement q = db.prepare("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
    q.bind(1, table).bind(2, column);
    q.step();
    return q.column_int(0) == 1;
}

// The schema a brand-new workspace gets, built once.
const SchemaSnapshot& new_workspace_schema() {
    static const SchemaSnapshot snapshot = [] {
        TempDir dir;
        Connection db = open_workspace(dir.file("new.orvik"));
        return snapshot_schema(db);
    }();
    return snapshot;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(OpenWorkspace, NewFileOpensAtTheCurrentVersion) {
    TempDir dir;
    const std::string path = dir.file("shop.orvik");
    {
        Connection db = open_workspace(path);
        EXPECT_EQ(db.query_int("PRAGMA user_version"), 46);
        EXPECT_EQ(db.query_int("PRAGMA foreign_keys"), 1);
        for (const schema::TableSpec& t : schema::tables())
            EXPECT_TRUE(has_column(db, std::string(t.name), "id")) << t.name;
        EXPECT_TRUE(strings(db, "SELECT table_name FROM sync_column_refresh").empty());
    }
    Connection db = Connection::open(path);
    std::int64_t tables =
        db.query_int("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    db.close();
    WorkspaceInfo info = inspect_workspace(path);
    EXPECT_EQ(info.schema_version, 46);
    EXPECT_EQ(info.table_count, tables);
    EXPECT_GE(info.table_count, 57 + 4);
}

TEST(OpenWorkspace, ReopeningACurrentWorkspaceChangesNothing) {
    TempDir dir;
    const std::string path = dir.file("shop.orvik");
    { Connection db = open_workspace(path); }
    const std::string before = file_bytes(path);
    Connection db = open_workspace(path);
    EXPECT_EQ(snapshot_schema(db), new_workspace_schema());
    EXPECT_TRUE(strings(db, "SELECT table_name FROM sync_column_refresh").empty());
    db.close();
    EXPECT_EQ(file_bytes(path), before);
}

TEST(InspectWorkspace, ReadsWithoutWriting) {
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    { Connection db = create_workspace_at(path, 10); }
    const std::string before = file_bytes(path);
    WorkspaceInfo info = inspect_workspace(path);
    EXPECT_EQ(info.schema_version, 10);
    // The 18 first tables, then those of versions 2 to 10.
    EXPECT_EQ(info.table_count, 18 + 2 + 1 + 2 + 2 + 1 + 1 + 1 + 6);
    EXPECT_EQ(file_bytes(path), before);
}

TEST(InspectWorkspace, MissingFileFailsAndIsNotCreated) {
    TempDir dir;
    const std::string path = dir.file("absent.orvik");
    try {
        inspect_workspace(path);
        FAIL() << "a missing file was inspected";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
        EXPECT_EQ(e.sqlite_code() & 0xff, SQLITE_CANTOPEN);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

class MigrateFromOlderVersion : public ::testing::TestWithParam<int> {};

TEST_P(MigrateFromOlderVersion, EndsWithExactlyTheSchemaOfANewWorkspace) {
    const int version = GetParam();
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    { Connection db = create_workspace_at(path, version); }
    {
        Connection db = open_workspace(path);
        SchemaSnapshot migrated = snapshot_schema(db);
        const SchemaSnapshot& fresh = new_workspace_schema();
        EXPECT_EQ(migrated.user_version, 46);
        EXPECT_EQ(migrated.objects, fresh.objects);
        ASSERT_EQ(migrated.columns.size(), fresh.columns.size());
        for (const auto& [table, columns] : fresh.columns) {
            auto it = migrated.columns.find(table);
            ASSERT_NE(it, migrated.columns.end()) << table;
            EXPECT_EQ(it->second, columns) << table;
        }
        // Every boolean column keeps its check, also when an upgrade added it.
        for (const schema::TableSpec& t : schema::tables()) {
            sqlite::Statement sql = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
            sql.bind(1, t.name);
            ASSERT_TRUE(sql.step());
            const std::string text = sql.column_text(0);
            for (const schema::ColumnSpec& c : t.columns) {
                if (!c.extra) continue;
                EXPECT_NE(text.find(c.extra), std::string::npos) << t.name << "." << c.name;
            }
        }
        EXPECT_EQ(db.query_int("PRAGMA foreign_keys"), 1);
        EXPECT_EQ(strings(db, "SELECT table_name FROM sync_column_refresh ORDER BY table_name"),
                  (std::vector<std::string>{"customers", "stock_movements", "suppliers"}));
        db.exec("DELETE FROM sync_column_refresh");
    }
    // The next open only repairs the current version: nothing to add, no refresh.
    Connection db = open_workspace(path);
    EXPECT_TRUE(strings(db, "SELECT table_name FROM sync_column_refresh").empty());
    EXPECT_EQ(db.query_int("PRAGMA user_version"), 46);
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, MigrateFromOlderVersion, ::testing::Range(1, 46),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST(OpenWorkspace, RefusesAWorkspaceOfANewerVersionWithoutTouchingIt) {
    struct Case {
        int version;
        const char* journal_mode;  // a newer build may keep its file in another mode
    };
    for (const Case& c : {Case{47, "delete"}, Case{1000, "delete"}, Case{47, "wal"}}) {
        const int version = c.version;
        SCOPED_TRACE(c.journal_mode);
        TempDir dir;
        const std::string path = dir.file("newer.orvik");
        {
            Connection db = Connection::open(path);
            db.exec(std::string("PRAGMA journal_mode = ") + c.journal_mode);
            db.exec("CREATE TABLE future(x); PRAGMA user_version = " + std::to_string(version));
        }
        const std::string before = file_bytes(path);
        try {
            open_workspace(path);
            FAIL() << "version " << version << " was opened";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
            EXPECT_EQ(e.sqlite_code(), SQLITE_ERROR);
            EXPECT_STREQ(e.what(), "This workspace needs a newer Orvik version. Update the app before opening it.");
        }
        EXPECT_EQ(file_bytes(path), before);
        // Not even a journal was left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        EXPECT_EQ(inspect_workspace(path).schema_version, version);
    }
}

TEST(OpenWorkspace, ForeignFilesAreRefusedByteForByte) {
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xff);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"random bytes", noise},
        {"text", "Opening hours: Monday to Friday, 8 to 18.\nClosed on Sundays.\n"},
        {"long text", std::string(5000, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("foreign.orvik");
        write_file(path, c.bytes);
        try {
            open_workspace(path);
            ADD_FAILURE() << "a foreign file was opened";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
            EXPECT_EQ(e.sqlite_code(), SQLITE_NOTADB) << e.what();
        }
        EXPECT_THROW(inspect_workspace(path), store::StoreError);
        EXPECT_EQ(file_bytes(path), c.bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(OpenWorkspace, AnotherProgramsDatabaseIsRefusedUnchanged) {
    const char* schemas[] = {
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES ('x')",
        // Even a table that shares a workspace table's name is not ours without our version.
        "CREATE TABLE products(id TEXT PRIMARY KEY)",
        "CREATE VIEW v AS SELECT 1",
    };
    for (const char* sql : schemas) {
        SCOPED_TRACE(sql);
        TempDir dir;
        const std::string path = dir.file("other.db");
        {
            Connection db = Connection::open(path);
            db.exec(sql);
        }
        const std::string before = file_bytes(path);
        try {
            open_workspace(path);
            ADD_FAILURE() << "another program's database was opened";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.sqlite_code(), SQLITE_ERROR);
            EXPECT_EQ(std::string(e.what()), std::string(kForeignDatabaseMessage));
        }
        EXPECT_EQ(file_bytes(path), before);
    }
}

TEST(OpenWorkspace, AFailedMigrationStepLeavesTheOldVersionWhole) {
    struct Case {
        int version;
        const char* conflict;  // breaks one step in the middle of the upgrade
        const char* earlier;   // counts what an earlier step of the same run makes
    };
    const Case cases[] = {
        {10, "ALTER TABLE sales_orders ADD COLUMN sales_rep_id TEXT",
         "SELECT count(*) FROM sqlite_master WHERE name IN ('product_images', 'workspace_search')"},
        {30, "CREATE TABLE notes(x); CREATE INDEX price_levels ON notes(x)",
         "SELECT count(*) FROM sqlite_master WHERE name = 'product_bom_components'"},
        {38, "CREATE TABLE notes(x); CREATE INDEX online_order_inbox ON notes(x)",
         "SELECT count(*) FROM pragma_table_info('stock_movements') WHERE name = 'related_document_line_id'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conflict);
        TempDir dir;
        const std::string path = dir.file("old.orvik");
        SchemaSnapshot before;
        {
            Connection db = create_workspace_at(path, c.version);
            db.exec(c.conflict);
            before = snapshot_schema(db);
        }
        const std::string bytes = file_bytes(path);
        try {
            open_workspace(path);
            ADD_FAILURE() << "the upgrade went through";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
        }
        EXPECT_EQ(file_bytes(path), bytes);
        Connection db = Connection::open(path);
        EXPECT_EQ(snapshot_schema(db), before);
        EXPECT_EQ(db.query_int("PRAGMA user_version"), c.version);
        EXPECT_EQ(db.query_int(c.earlier), 0);
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

TEST(OpenWorkspace, RepairsACurrentWorkspaceThatLacksLateColumns) {
    struct Case {
        std::vector<test_support::ColumnName> missing;
        std::vector<std::string> refreshed;
    };
    const Case cases[] = {
        {{{"customers", "tin"}}, {"customers"}},
        {{{"stock_movements", "source_id"}, {"suppliers", "payment_terms_days"}}, {"stock_movements", "suppliers"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("current.orvik");
        { Connection db = create_workspace_at(path, 46, c.missing); }
        Connection db = open_workspace(path);
        for (const auto& m : c.missing) EXPECT_TRUE(has_column(db, m.table, m.column)) << m.column;
        // Columns compare by name: a repaired column lands at the end of its table.
        EXPECT_EQ(snapshot_schema(db).columns, new_workspace_schema().columns);
        EXPECT_EQ(snapshot_schema(db).objects, new_workspace_schema().objects);
        EXPECT_EQ(strings(db, "SELECT table_name FROM sync_column_refresh ORDER BY table_name"), c.refreshed);
        EXPECT_EQ(db.query_int("PRAGMA user_version"), 46);
    }
}

TEST(OpenWorkspace, ANegativeVersionThatCannotBeUpgradedIsLeftAlone) {
    // Such a file has none of the first release's tables, so the upgrade cannot finish.
    TempDir dir;
    const std::string path = dir.file("odd.orvik");
    {
        Connection db = Connection::open(path);
        db.exec("CREATE TABLE notes(x); PRAGMA user_version = -3");
    }
    const std::string before = file_bytes(path);
    try {
        open_workspace(path);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
    }
    EXPECT_EQ(file_bytes(path), before);
}

TEST(OpenWorkspace, AFailedRepairAddsNoColumn) {
    TempDir dir;
    const std::string path = dir.file("current.orvik");
    {
        Connection db = create_workspace_at(path, 46, {{"customers", "tin"}});
        db.exec(
            "CREATE TRIGGER no_refresh BEFORE INSERT ON sync_column_refresh "
            "BEGIN SELECT RAISE(ABORT, 'refresh refused'); END");
    }
    const std::string before = file_bytes(path);
    EXPECT_THROW(open_workspace(path), store::StoreError);
    EXPECT_EQ(file_bytes(path), before);
}

TEST(Migrate, NumbersTheOutboxOldestFirstAfterTheLargestSequence) {
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    {
        Connection db = create_workspace_at(path, 42);
        db.exec("ALTER TABLE pending_mutations ADD COLUMN \"sequence\" INTEGER NULL");
        // Ids run against insertion order, so only the queue order can explain the result.
        db.exec(
            R"sql(INSERT INTO pending_mutations(id, company_id, "table", operation, record_id, created_at, sequence) VALUES
            ('z', 'co', 'products', 'insert', 'p1', '2024-01-02T00:00:00.000Z', NULL),
            ('y', 'co', 'products', 'update', 'p1', '2024-01-01T00:00:00.000Z', NULL),
            ('x', 'co', 'products', 'update', 'p2', '2024-01-02T00:00:00.000Z', NULL),
            ('w', 'co', 'products', 'insert', 'p3', '2023-12-31T00:00:00.000Z', 5),
            ('v', 'co', 'products', 'insert', 'p4', '2024-01-03T00:00:00.000Z', 2),
            ('u', 'co', 'products', 'delete', 'p2', '2024-01-02T00:00:00.000Z', NULL))sql");
    }
    Connection db = open_workspace(path);
    EXPECT_EQ(strings(db, "SELECT id || '=' || sequence FROM pending_mutations ORDER BY sequence"),
              (std::vector<std::string>{"v=2", "w=5", "y=6", "z=7", "x=8", "u=9"}));
}

TEST(Migrate, NumbersAnOutboxThatHadNoSequenceColumn) {
    TempDir dir;
    const std::string path = dir.file("old.orvik");
    {
        Connection db = create_workspace_at(path, 20);
        for (int i = 0; i < 300; ++i) {
            // Three rows share each time stamp; later stamps are inserted first.
            std::string stamp =
                "2024-01-01T00:00:" + std::string(i / 3 < 10 ? "0" : "") + std::to_string(99 - i / 3) + ".000Z";
            db.exec(
                "INSERT INTO pending_mutations(id, company_id, \"table\", operation, record_id, created_at) "
                "VALUES ('m" +
                std::to_string(1000 - i) + "', 'co', 'products', 'insert', 'p', '" + stamp + "')");
        }
    }
    Connection db = open_workspace(path);
    EXPECT_EQ(db.query_int("SELECT count(*) FROM pending_mutations WHERE sequence IS NULL"), 0);
    EXPECT_EQ(db.query_int("SELECT min(sequence) FROM pending_mutations"), 1);
    EXPECT_EQ(db.query_int("SELECT max(sequence) FROM pending_mutations"), 300);
    // Sequence order is (created_at, insertion order).
    std::vector<std::string> by_sequence = strings(db, "SELECT id FROM pending_mutations ORDER BY sequence");
    std::vector<std::string> by_queue = strings(db, "SELECT id FROM pending_mutations ORDER BY created_at, rowid");
    EXPECT_EQ(by_sequence, by_queue);
}

class BackfillSendFrom : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = dir_.file("old.orvik");
        Connection db = create_workspace_at(path_, 44);
        db.exec(R"sql(
            CREATE TABLE sync_document_nodes (company_id TEXT NOT NULL, table_name TEXT NOT NULL,
                record_id TEXT NOT NULL, operation_id TEXT NOT NULL, parent_id TEXT, snapshot TEXT NOT NULL,
                accepted INTEGER NOT NULL, active INTEGER NOT NULL);
            ALTER TABLE sales_order_lines ADD COLUMN "source_location_id" TEXT NULL;
        )sql");
        for (const char* line : {"l1", "l2", "l3", "l4", "l5", "l6"}) add_line(db, "co", "so1", line);
        add_line(db, "co", "so2", "m1");
        add_line(db, "co", "so3", "n1");
        add_line(db, "other", "so1", "k1");
        db.exec(
            "UPDATE sales_order_lines SET source_location_id = 'kept' WHERE id = 'l2';"
            "UPDATE sales_order_lines SET source_location_id = '' WHERE id = 'l6';");
    }

    static void add_line(Connection& db, const char* company, const char* order, const char* id) {
        sqlite::Statement insert = db.prepare(
            "INSERT INTO sales_order_lines(id, company_id, created_at, updated_at, sales_order_id, line_number, "
            "product_id, sku, description, quantity, unit_price, line_total) "
            "VALUES (?1, ?2, 't', 't', ?3, 1, 'p', 'S', '', 1, 1, 1)");
        insert.bind(1, id).bind(2, company).bind(3, order);
        insert.execute();
    }

    static void add_node(Connection& db, const char* company, const char* record, const char* op, const char* parent,
                         const std::string& snapshot, bool accepted = true) {
        sqlite::Statement insert =
            db.prepare("INSERT INTO sync_document_nodes VALUES (?1, 'sales_orders', ?2, ?3, ?4, ?5, ?6, 1)");
        insert.bind(1, company).bind(2, record).bind(3, op);
        if (parent)
            insert.bind(4, parent);
        else
            insert.bind_null(4);
        insert.bind(5, snapshot).bind(6, accepted ? 1 : 0);
        insert.execute();
    }

    std::string location(Connection& db, const char* company, const char* line) {
        sqlite::Statement q = db.prepare(
            "SELECT coalesce(source_location_id, '<null>') FROM sales_order_lines WHERE company_id = ?1 AND id = ?2");
        q.bind(1, company).bind(2, line);
        return q.step() ? q.column_text(0) : "<missing>";
    }

    TempDir dir_;
    std::string path_;
};

TEST_F(BackfillSendFrom, FillsOnlyLinesWithoutASendFromLocation) {
    {
        Connection db = Connection::open(path_);
        add_node(db, "co", "so1", "a", nullptr,
                 R"({"lines":[{"id":"l1","sourceLocationId":"loc-a"},{"id":"l2","sourceLocationId":"loc-b"},)"
                 R"({"id":"l3","sourceLocationId":"   "},{"id":"l4","sourceLocationId":" loc-c "},)"
                 R"({"id":"l6","sourceLocationId":"loc-e"},{"id":7,"sourceLocationId":"loc-f"},)"
                 R"({"id":"l5","sourceLocationId":null},"l5",{"id":"k1","sourceLocationId":"loc-k"}]})");
    }
    Connection db = open_workspace(path_);
    EXPECT_EQ(location(db, "co", "l1"), "loc-a");
    EXPECT_EQ(location(db, "co", "l2"), "kept");
    EXPECT_EQ(location(db, "co", "l3"), "<null>");
    EXPECT_EQ(location(db, "co", "l4"), " loc-c ");
    EXPECT_EQ(location(db, "co", "l5"), "<null>");
    EXPECT_EQ(location(db, "co", "l6"), "loc-e");
    // The same order id in another company is another document.
    EXPECT_EQ(location(db, "other", "k1"), "<null>");
}

TEST_F(BackfillSendFrom, UsesTheAcceptedHeadAndSkipsUnresolvableHistories) {
    {
        Connection db = Connection::open(path_);
        // so1: the accepted head is "b"; a pending child must not count.
        add_node(db, "co", "so1", "a", nullptr, R"({"lines":[{"id":"l1","sourceLocationId":"old"}]})");
        add_node(db, "co", "so1", "b", "a", R"({"lines":[{"id":"l1","sourceLocationId":"head"}]})");
        add_node(db, "co", "so1", "c", "b", R"({"lines":[{"id":"l1","sourceLocationId":"pending"}]})", false);
        // so2: the accepted history forks.
        add_node(db, "co", "so2", "a2", nullptr, R"({"lines":[]})");
        add_node(db, "co", "so2", "b2", "a2", R"({"lines":[{"id":"m1","sourceLocationId":"x"}]})");
        add_node(db, "co", "so2", "c2", "a2", R"({"lines":[{"id":"m1","sourceLocationId":"y"}]})");
        // so3: a snapshot that is not JSON.
        add_node(db, "co", "so3", "a3", nullptr, "not json");
    }
    Connection db = open_workspace(path_);
    EXPECT_EQ(location(db, "co", "l1"), "head");
    EXPECT_EQ(location(db, "co", "m1"), "<null>");
    EXPECT_EQ(location(db, "co", "n1"), "<null>");
}

TEST_F(BackfillSendFrom, AFailingUpdateFailsTheMigration) {
    {
        Connection db = Connection::open(path_);
        add_node(db, "co", "so1", "a", nullptr, R"({"lines":[{"id":"l1","sourceLocationId":"loc-a"}]})");
        db.exec(
            "CREATE TRIGGER frozen BEFORE UPDATE ON sales_order_lines BEGIN SELECT RAISE(ABORT, 'lines are frozen'); "
            "END");
    }
    try {
        open_workspace(path_);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(), "lines are frozen");
    }
    Connection db = Connection::open(path_);
    EXPECT_EQ(db.query_int("PRAGMA user_version"), 44);
    EXPECT_EQ(location(db, "co", "l1"), "<null>");
}

TEST(MigrationOperations, NamesOutsideTheCatalogueAreProgrammingErrors) {
    Connection db = Connection::open(":memory:");
    schema::create_schema(db);
    struct Case {
        const char* table;
        const char* column;
        const char* message;
    };
    const Case cases[] = {
        {"widgets", "name", "widgets is not a current table"},
        {"products", "colour", "products.colour is not a current column"},
        {"products", "sku", "products.sku is NOT NULL with no default; SQLite cannot add it"},
    };
    for (const Case& c : cases) {
        try {
            add_column(db, c.table, c.column);
            ADD_FAILURE() << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        create_table(db, "Products");
        ADD_FAILURE() << "created a table outside the catalogue";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Products is not a current table");
    }
}

TEST(MigrationOperations, AddMissingColumnAddsOnce) {
    Connection db = Connection::open(":memory:");
    db.exec("CREATE TABLE customers(id TEXT NOT NULL PRIMARY KEY)");
    EXPECT_TRUE(add_missing_column(db, "customers", "tin"));
    EXPECT_FALSE(add_missing_column(db, "customers", "tin"));
    EXPECT_TRUE(has_column(db, "customers", "tin"));
    EXPECT_TRUE(add_missing_column(db, "customers", "default_discount_percent"));
    sqlite::Statement info = db.prepare(
        "SELECT type || ' ' || \"notnull\" || ' ' || dflt_value FROM pragma_table_info('customers') "
        "WHERE name = 'default_discount_percent'");
    ASSERT_TRUE(info.step());
    EXPECT_EQ(info.column_text(0), "REAL 1 0.0");
}

TEST(MigrationOperations, CurrentColumnsRequestARefreshOfAllThreeTablesWhenAsked) {
    Connection db = Connection::open(":memory:");
    schema::create_schema(db);
    v46_columns(db, false);
    EXPECT_TRUE(column_refresh::pending(db).empty());
    heal_v46(db);
    EXPECT_TRUE(column_refresh::pending(db).empty());
    v46_columns(db, true);
    EXPECT_EQ(column_refresh::pending(db), (std::vector<std::string>{"customers", "stock_movements", "suppliers"}));
}

TEST(OpenWorkspace, AnInterruptedWriteLeavesTheFileAsBeforeTheTransaction) {
    TempDir dir;
    const std::string path = dir.file("shop.orvik");
    SchemaSnapshot before;
    {
        Connection db = open_workspace(path);
        db.exec(
            "INSERT INTO products(id, company_id, created_at, updated_at, sku, name)"
            " VALUES ('p1', 'co', 't', 't', 'S1', 'Tea')");
        before = snapshot_schema(db);
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Write enough to spill into the file, then die without committing.
        sqlite3* raw = nullptr;
        if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) _exit(2);
        const char* work =
            "PRAGMA cache_size = 2; BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
            " INSERT INTO products(id, company_id, created_at, updated_at, sku, name, description)"
            " SELECT 'x' || i, 'co', 't', 't', 'S' || i, 'Item ' || i, hex(randomblob(200)) FROM n;"
            "DELETE FROM products WHERE id = 'p1';"
            "ALTER TABLE customers ADD COLUMN note TEXT;";
        if (sqlite3_exec(raw, work, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(path + "-journal"));

    Connection db = open_workspace(path);
    EXPECT_EQ(snapshot_schema(db), before);
    EXPECT_EQ(strings(db, "SELECT id FROM products"), std::vector<std::string>{"p1"});
    EXPECT_EQ(strings(db, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace orvik_store::schema
