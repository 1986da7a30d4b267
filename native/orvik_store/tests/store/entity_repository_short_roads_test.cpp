// save_new() and save_changed() write less SQL than save_all() and save():
// what they leave behind (stored cells, sink calls and records, change
// generations) must be the same, and a row that is not what the caller
// believed must still be written right or refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_store/store/store.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using test_support::kCompany;
using test_support::RecordingSink;
using test_support::SinkLog;

// Every stored cell of the table as SQL quotes it (type included), in rowid order.
std::vector<std::string> stored_cells(Store& store, const std::string& table) {
    std::string select;
    for (const auto& column : store.entity(table).table().columns)
        select +=
            (select.empty() ? "" : " || '|' || ") + std::string("quote(") + sqlite::quote_identifier(column.name) + ")";
    auto statement =
        store.connection().prepare("SELECT " + select + " FROM " + sqlite::quote_identifier(table) + " ORDER BY rowid");
    std::vector<std::string> cells;
    while (statement.step()) cells.push_back(statement.column_text(0));
    return cells;
}

// One store's outcome of a write, to compare with its twin's.
struct Outcome {
    std::vector<std::string> cells;
    std::vector<std::string> calls;
    std::vector<std::string> records;  // operation:id:row text
    std::uint64_t generation = 0;
    std::vector<std::string> statements;
};

Outcome write_on_fresh_store(const std::string& table, const std::function<void(Store&)>& seed,
                             const std::function<void(EntityRepository&)>& write) {
    auto store = Store::open_memory(kCompany);
    seed(*store);
    auto log = std::make_shared<SinkLog>();
    auto repository = store->entity(table).with_mutations(std::make_unique<RecordingSink>(log));
    const std::uint64_t generation = store->generation(table);
    Outcome outcome;
    {
        test_support::SqlTrace trace(store->connection().handle());
        write(repository);
        outcome.statements = trace.statements();
    }
    outcome.cells = stored_cells(*store, table);
    outcome.calls = log->calls;
    for (const auto& record : log->records)
        outcome.records.push_back(record.operation + ":" + record.record_id + ":" +
                                  (record.row ? record.row->dump() : "-"));
    outcome.generation = store->generation(table) - generation;
    return outcome;
}

bool ran(const Outcome& outcome, const std::string& prefix) {
    for (const auto& statement : outcome.statements)
        if (statement.rfind(prefix, 0) == 0) return true;
    return false;
}

void expect_same(const Outcome& fast, const Outcome& plain, const std::string& label) {
    EXPECT_EQ(fast.cells, plain.cells) << label;
    EXPECT_EQ(fast.calls, plain.calls) << label;
    EXPECT_EQ(fast.records, plain.records) << label;
    EXPECT_EQ(fast.generation, plain.generation) << label;
}

json renamed(json row, const std::string& name, int version) {
    row["name"] = name;
    row["version"] = version;
    return row;
}

TEST(EntityRepositoryNewRowsTest, SaveNewLeavesWhatSaveAllLeaves) {
    using test_support::product;
    const struct {
        const char* label;
        std::vector<json> stored;  // rows in place before the write
        std::vector<json> rows;
        bool short_road;  // no UPDATE probe, plain INSERTs
    } cases[] = {
        {"all new", {}, {product("p-1"), product("p-2", "Gadget"), product("p-3", "Bolt")}, true},
        {"one new row", {product("p-9")}, {product("p-1")}, true},
        {"one id already stored", {product("p-2")}, {product("p-1"), renamed(product("p-2"), "Sprocket", 2)}, false},
        {"an id repeats", {}, {product("p-1"), renamed(product("p-1"), "Sprocket", 2)}, false},
        {"a soft-deleted row of the id",
         {[] {
             auto row = product("p-1");
             row["deleted_at"] = test_support::kStamp;
             return row;
         }()},
         {product("p-1")},
         false},
    };
    for (const auto& c : cases) {
        auto seed = [&](Store& store) {
            if (!c.stored.empty()) store.entity("products").save_all(c.stored);
        };
        const auto plain = write_on_fresh_store("products", seed, [&](auto& r) { r.save_all(c.rows); });
        const auto fast = write_on_fresh_store("products", seed, [&](auto& r) { r.save_new(c.rows); });
        const auto given =
            write_on_fresh_store("products", seed, [&](auto& r) { r.save_new(std::vector<json>(c.rows)); });
        expect_same(fast, plain, c.label);
        expect_same(given, plain, std::string(c.label) + ", rows given away");
        EXPECT_EQ(given.statements, fast.statements) << c.label;
        EXPECT_EQ(ran(fast, "UPDATE \"products\""), !c.short_road) << c.label;
        const std::string plain_insert =
            "INSERT INTO \"products\" (\"id\", \"company_id\", \"created_at\", \"updated_at\", \"version\", "
            "\"sku\", \"name\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
        EXPECT_EQ(std::count(fast.statements.begin(), fast.statements.end(), plain_insert),
                  c.short_road ? static_cast<std::ptrdiff_t>(c.rows.size()) : 0)
            << c.label << ": one INSERT without a conflict clause per row, only on the short road";
    }
}

TEST(EntityRepositoryNewRowsTest, WriteStepsLearnWhichRowsAreKnownNew) {
    auto store = Store::open_memory(kCompany);
    store->entity("products").save(test_support::product("p-old"));
    std::vector<std::string> seen;
    store->write_steps().add("products", [&](EntityRepository& writer, std::vector<json> rows) {
        for (const auto& row : rows)
            seen.push_back(row["id"].get<std::string>() + (writer.known_new(row["id"].get<std::string>()) ? "+" : "-"));
        return rows;
    });
    auto products = store->entity("products");
    products.save_new(std::vector<json>{test_support::product("p-1"), test_support::product("p-2")});
    products.save_all({test_support::product("p-3")});
    products.save_new(std::vector<json>{test_support::product("p-4"), renamed(test_support::product("p-old"), "X", 2)});
    EXPECT_EQ(seen, (std::vector<std::string>{"p-1+", "p-2+", "p-3-", "p-4-", "p-old-"}))
        << "known only inside save_new, and only when every row passed the check";
    EXPECT_FALSE(products.known_new("p-1")) << "forgotten once the write is over";
}

TEST(EntityRepositoryNewRowsTest, RowStoredBehindTheChecksBackIsRefusedAndNothingStays) {
    auto store = Store::open_memory(kCompany);
    // A step that stores the row itself, after save_new found it new.
    store->write_steps().add("products", [](EntityRepository& writer, std::vector<json> rows) {
        writer.store().connection().exec(
            "INSERT INTO products (id, company_id, created_at, updated_at, version, sku, name) VALUES ('p-2', 'co-1', "
            "'t', 't', 1, 'SKU-x', 'Sneaked')");
        return rows;
    });
    auto log = std::make_shared<SinkLog>();
    auto products = store->entity("products").with_mutations(std::make_unique<RecordingSink>(log));
    try {
        products.save_new(std::vector<json>{test_support::product("p-1"), test_support::product("p-2")});
        FAIL() << "the second INSERT must fail";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite) << error.what();
    }
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0) << "the write and the step's row went back";
    EXPECT_TRUE(log->records.empty());
    EXPECT_EQ(store->generation("products"), 0u);
}

TEST(EntityRepositoryNewRowsTest, SaveNewStillAsksThePolicyAndGuardsRetiredIds) {
    auto store = Store::open_memory(kCompany);
    auto refused = store->entity("products").with_write_policy([] {
        return std::optional<std::string>("This till writes through its hub.");
    });
    test_support::expect_refused([&] { refused.save_new(std::vector<json>{test_support::product("p-1")}); },
                                 "This till writes through its hub.");
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);

    // Retired in the cloud and gone here: new to the table, still refused.
    outbox::record_retirement(*store, "sales_orders", "so-1");
    test_support::expect_refused(
        [&] { store->entity("sales_orders").save_new(std::vector<json>{test_support::sales_order("so-1")}); },
        kRetiredRow);
    test_support::expect_refused(
        [&] {
            store->entity("sales_order_lines").save_new(std::vector<json>{test_support::order_line("l-1", "so-1", 1)});
        },
        kRetiredRow);
    EXPECT_EQ(test_support::count_rows(*store, "sales_orders"), 0);
    EXPECT_EQ(test_support::count_rows(*store, "sales_order_lines"), 0);
}

TEST(EntityRepositoryChangedColumnsTest, SaveChangedLeavesWhatSaveLeaves) {
    using test_support::sales_order;
    auto seed = [](Store& store) { store.entity("sales_orders").save(sales_order("so-1")); };
    auto with = [](json row, const json& changes) {
        for (const auto& [key, value] : changes.items()) row[key] = value;
        return row;
    };
    const json stored = [&] {
        auto store = Store::open_memory(kCompany);
        seed(*store);
        return *store->entity("sales_orders").by_id("so-1");
    }();
    const struct {
        const char* label;
        json before;
        json row;
        const char* update_prefix;  // the UPDATE the short road runs; empty: save()'s own
    } cases[] = {
        {"paid and version change", stored,
         with(stored, {{"paid", 12.5}, {"version", 2}, {"updated_at", "2026-02-01T00:00:00.000Z"}}),
         "UPDATE \"sales_orders\" SET \"updated_at\"=?1,\"version\"=?2,\"paid\"=?3 WHERE \"id\"=?4"},
        {"a whole number turned real", stored, with(stored, {{"version", 1.0}}),
         "UPDATE \"sales_orders\" SET \"version\"=?1 WHERE \"id\"=?2"},
        {"a key the before image lacks", json::object(), with(stored, {{"paid", 1.0}}), ""},
        {"nothing changed", stored, stored, ""},
        {"not stored at all", stored, with(stored, {{"id", "so-2"}, {"number", "SO-so-2"}}), ""},
    };
    for (const auto& c : cases) {
        const auto plain = write_on_fresh_store("sales_orders", seed, [&](auto& r) { r.save(c.row); });
        const auto fast = write_on_fresh_store("sales_orders", seed, [&](auto& r) { r.save_changed(c.before, c.row); });
        expect_same(fast, plain, c.label);
        if (*c.update_prefix != '\0') {
            EXPECT_TRUE(ran(fast, c.update_prefix)) << c.label;
            EXPECT_FALSE(ran(fast, "UPDATE \"sales_orders\" SET \"id\"=?1")) << c.label << ": no full UPDATE";
        } else {
            EXPECT_EQ(fast.statements, plain.statements) << c.label << ": save()'s own statements";
        }
    }
}

TEST(EntityRepositoryChangedColumnsTest, NegativeZeroIsAChange) {
    auto store = Store::open_memory(kCompany);
    auto orders = store->entity("sales_orders");
    json row = test_support::sales_order("so-1");
    row["paid"] = 0.0;
    orders.save(row);
    const json before = *orders.by_id("so-1");
    json changed = before;
    changed["paid"] = -0.0;
    test_support::SqlTrace trace(store->connection().handle());
    orders.save_changed(before, changed);
    EXPECT_TRUE(trace.ran_starting_with("UPDATE \"sales_orders\" SET \"paid\"=?1 WHERE \"id\"=?2"));
}

}  // namespace
}  // namespace orvik_store::store

namespace orvik_store::store {
namespace {

TEST(EntityRepositoryUnstoredTest, UpsertUnstoredLeavesWhatUpsertLeaves) {
    using test_support::product;
    const std::vector<json> rows = {product("p-1"), product("p-2", "Gadget"), renamed(product("p-3"), "Bolt", 4)};
    const auto seed = [](Store&) {};
    const auto plain = write_on_fresh_store("products", seed, [&](auto& r) {
        for (const auto& row : rows) r.upsert(row);
    });
    const auto fast = write_on_fresh_store("products", seed, [&](auto& r) {
        for (const auto& row : rows) r.upsert_unstored(row);
    });
    expect_same(fast, plain, "three new rows");
    EXPECT_TRUE(ran(plain, "UPDATE \"products\""));
    EXPECT_FALSE(ran(fast, "UPDATE \"products\"")) << "no update probe for rows known unstored";
}

TEST(EntityRepositoryReadBackTest, ByIdsGivesWhatByIdGivesInTheAskedOrder) {
    using test_support::product;
    auto store = Store::open_memory(kCompany);
    store->entity("products").save_all({product("p-1"), product("p-2", "Gadget"), product("p-3", "Bolt")});
    const auto repository = store->entity("products");
    const std::vector<std::vector<std::string>> askings = {
        {"p-2", "missing", "p-1", "p-2"}, {}, {"p-3"}, {"none", "\"quoted\""}};
    for (const auto& ids : askings) {
        const auto found = repository.by_ids(ids);
        ASSERT_EQ(found.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(found[i], repository.by_id(ids[i])) << ids[i];
    }
}

}  // namespace
}  // namespace orvik_store::store
