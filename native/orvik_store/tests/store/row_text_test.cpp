#include "orvik_store/store/row_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;

// Texts that test the writer's escapes and the UTF-8 repair.
const std::vector<std::string> kTexts = {
    "",
    "plain",
    "quote \" and back\\slash",
    "line\nbreak\ttab\x01\x1f",
    "Kahawa \xE2\x98\x95 chai",
    "broken \xC3 byte",
    "lone \xED\xA0\x80 surrogate",
    "\xF0\x9F\x8D\xB5 tea",
    "/slash and \x7F",
};

const std::vector<double> kReals = {0.0,  -0.0, 0.1,  1.5,           -2.25,
                                    12.0, 1e16, 1e-7, 123456789.125, std::numeric_limits<double>::max()};

const std::vector<std::int64_t> kIntegers = {
    0, 1, -1, 42, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};

// A value of any storage class, mostly the column's own: stored rows written by
// older programs or by hand do not always match the declared type.
sqlite::Value random_value(const schema::ColumnSpec& column, std::mt19937& random) {
    if (column.is_boolean()) return std::int64_t{static_cast<std::int64_t>(random() % 2)};
    const unsigned pick = random() % 10;
    if (column.nullable && pick == 0) return std::monostate{};
    const std::string_view kind = pick == 1 ? "TEXT" : pick == 2 ? "REAL" : pick == 3 ? "INTEGER" : column.sql_type;
    if (kind == "INTEGER") return kIntegers[random() % kIntegers.size()];
    if (kind == "REAL") return kReals[random() % kReals.size()];
    if (pick == 4) return sqlite::Blob{std::string("blob \xFF bytes")};
    return kTexts[random() % kTexts.size()];
}

TEST(RowsTextTest, EveryTablePrintsAsTheWriterPrintsTheReadRows) {
    auto store = Store::open_memory("co-1");
    auto& connection = store->connection();
    std::mt19937 random(20261217);
    for (const auto& table : schema::tables()) {
        std::string columns;
        std::string marks;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            columns += (i ? "," : "") + sqlite::quote_identifier(table.columns[i].name);
            marks += (i ? ",?" : "?") + std::to_string(i + 1);
        }
        int stored = 0;
        for (int attempt = 0; attempt < 40 && stored < 12; ++attempt) {
            auto insert = connection.prepare("INSERT INTO " + sqlite::quote_identifier(table.name) + " (" + columns +
                                             ") VALUES (" + marks + ")");
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const auto& column = table.columns[i];
                sqlite::Value value = random_value(column, random);
                if (column.name == "id") value = std::string(table.name) + "-" + std::to_string(attempt);
                if (column.name == "company_id") value = std::string("co-1");
                insert.bind(static_cast<int>(i + 1), value);
            }
            try {
                insert.execute();
                ++stored;
            } catch (const std::exception&) {
                // A unique or check constraint refused this draw; draw again.
            }
        }
        ASSERT_GT(stored, 0) << table.name;

        const std::string select = "SELECT * FROM " + sqlite::quote_identifier(table.name) + " ORDER BY rowid";
        auto for_rows = connection.prepare(select);
        json rows = json::array();
        while (for_rows.step()) rows.push_back(read_row(table, for_rows));
        auto for_text = connection.prepare(select);
        EXPECT_EQ(rows_text(table, for_text), orvik_common::json::write_json(rows)) << table.name;
    }
}

// Products of two companies, one of them deleted.
void insert_products(Store& store) {
    store.connection().exec(
        "INSERT INTO products (id, company_id, created_at, updated_at, version, sku, name) VALUES"
        " ('p-1', 'co-1', 't', 't', 1, 'A', 'Ada'), ('p-2', 'co-2', 't', 't', 1, 'B', 'Other'),"
        " ('p-3', 'co-1', 't', 't', 1, 'C', 'Bo'), ('p-4', 'co-1', 't', 't', 1, 'D', 'Cy')");
    store.connection().exec("UPDATE products SET deleted_at = '2026-01-01T00:00:00.000Z' WHERE id = 'p-3'");
}

TEST(RowsTextTest, NoRowsIsAnEmptyArrayAndAMissingColumnIsRefusedAsByTheRowReader) {
    auto store = Store::open_memory("co-1");
    const auto& products = *schema::table("products");
    auto none = store->connection().prepare("SELECT * FROM products");
    EXPECT_EQ(rows_text(products, none), "[]");
    EXPECT_EQ(store->entity("products").all_text(), "[]");

    insert_products(*store);
    auto narrow = store->connection().prepare("SELECT id, name FROM products");
    EXPECT_THROW(rows_text(products, narrow), ::orvik_store::store::StoreError);
}

TEST(RowsTextTest, AllTextIsTheLiveRowsOfTheCompanyLikeAll) {
    auto store = Store::open_memory("co-1");
    insert_products(*store);
    auto repository = store->entity("products");
    const std::string text = repository.all_text();
    EXPECT_EQ(text, orvik_common::json::write_json(json(repository.all())));
    const json rows = json::parse(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], "p-1");
    EXPECT_EQ(rows[1]["id"], "p-4");
}

}  // namespace
}  // namespace orvik_store::store
