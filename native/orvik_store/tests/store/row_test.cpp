#include "orvik_store/store/row.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;

const schema::TableSpec& table(std::string_view name) { return *schema::table(name); }

std::vector<std::string> names(const Columns& columns) {
    std::vector<std::string> out;
    for (const auto* column : columns) out.emplace_back(column->name);
    return out;
}

TEST(RowValuesTest, ColumnsOfFollowsDeclaredOrder) {
    const json row = {{"name", "Ada"}, {"id", "c-1"}, {"version", 2}};
    EXPECT_EQ(names(columns_of(table("customers"), row)), (std::vector<std::string>{"id", "version", "name"}));
    EXPECT_TRUE(columns_of(table("customers"), json::object()).empty());
    EXPECT_TRUE(values_of(table("customers"), json::object(), {}).empty());
}

TEST(RowValuesTest, UnknownKeyIsRefusedEvenBesideGoodOnes) {
    try {
        columns_of(table("customers"), {{"id", "c-1"}, {"colour", "red"}});
        FAIL() << "colour is not a column of customers";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownColumn);
        EXPECT_EQ(error.table(), "customers");
        EXPECT_EQ(error.column(), "colour");
    }
    // The first unknown key in key order is the one named.
    try {
        columns_of(table("customers"), {{"zz", 1}, {"aa", 1}, {"id", "x"}});
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.column(), "aa");
    }
}

TEST(RowValuesTest, ColumnValuesOfAgreesWithColumnsOf) {
    // Rows with keys before, between and after the table's names, and keys that are no column.
    const struct {
        const char* table;
        json row;
        const char* unknown;  // the column the refusal names; "" when the row is fine
    } cases[] = {
        {"customers", {{"name", "Ada"}, {"id", "c-1"}, {"version", 2}}, ""},
        {"customers", json::object(), ""},
        {"customers", {{"zz", 1}, {"aa", 1}, {"id", "x"}}, "aa"},
        {"customers", {{"id", "x"}, {"zzz", 1}}, "zzz"},
        {"customers", {{"a", 1}}, "a"},
        {"stock_movements", test_support::movement("m-1", "receipt", 2), ""},
        {"sales_orders", test_support::sales_order("so-1"), ""},
    };
    for (const auto& c : cases) {
        const auto& columns_table = table(c.table);
        std::string refused, refused_too;
        Columns expected;
        ColumnValues found;
        try {
            expected = columns_of(columns_table, c.row);
        } catch (const StoreError& error) {
            refused = error.column();
        }
        try {
            found = column_values_of(columns_table, c.row);
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::UnknownColumn);
            refused_too = error.column();
        }
        EXPECT_EQ(refused, c.unknown) << c.row.dump();
        EXPECT_EQ(refused_too, c.unknown) << c.row.dump();
        if (*c.unknown != '\0') continue;
        EXPECT_EQ(names(found.columns), names(expected)) << c.row.dump();
        ASSERT_EQ(found.values.size(), found.columns.size());
        for (std::size_t i = 0; i < found.columns.size(); ++i)
            EXPECT_EQ(found.values[i], &c.row.at(found.columns[i]->name)) << c.row.dump();
    }
}

TEST(RowValuesTest, ToSqlByJsonType) {
    using sqlite::Value;
    const std::uint64_t two_to_63 = std::uint64_t{1} << 63;
    const std::vector<std::pair<json, Value>> cases = {
        {nullptr, Value{std::monostate{}}},
        {true, Value{std::int64_t{1}}},
        {false, Value{std::int64_t{0}}},
        {json(std::int64_t{-5}), Value{std::int64_t{-5}}},
        {json(std::numeric_limits<std::int64_t>::max()), Value{std::numeric_limits<std::int64_t>::max()}},
        {json(std::uint64_t{7}), Value{std::int64_t{7}}},
        {json(two_to_63), Value{9223372036854775808.0}},
        {2.5, Value{2.5}},
        {"text", Value{std::string("text")}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(to_sql("t", "c", input), expected) << input.dump();
    EXPECT_TRUE(std::holds_alternative<double>(to_sql("t", "c", json(two_to_63))));
    for (const json& nested : {json::array({1}), json::object({{"a", 1}})}) {
        try {
            to_sql("products", "option_values", nested);
            FAIL() << "nested JSON must be refused";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::UnsupportedValue);
            EXPECT_STREQ(error.what(), "products.option_values takes a scalar; encode JSON to text before saving it");
        }
    }
}

TEST(RowValuesTest, FromSqlBySqlTypeAndColumn) {
    const auto& products = table("products");
    const auto& is_active = *products.column("is_active");
    const auto& version = *products.column("version");
    EXPECT_EQ(from_sql(is_active, std::int64_t{1}), json(true));
    EXPECT_EQ(from_sql(is_active, std::int64_t{0}), json(false));
    EXPECT_EQ(from_sql(is_active, std::int64_t{2}), json(true)) << "booleans are decided by the column";
    EXPECT_EQ(from_sql(version, std::int64_t{3}), json(3));
    EXPECT_TRUE(from_sql(version, std::int64_t{3}).is_number_integer());
    EXPECT_EQ(from_sql(version, 1.5), json(1.5));
    EXPECT_TRUE(from_sql(version, std::numeric_limits<double>::quiet_NaN()).is_null());
    EXPECT_TRUE(from_sql(version, std::numeric_limits<double>::infinity()).is_null());
    EXPECT_TRUE(from_sql(version, std::monostate{}).is_null());
    EXPECT_EQ(from_sql(*products.column("name"), std::string("caf\xC3\xA9")), json("caf\xC3\xA9"));
    EXPECT_EQ(from_sql(*products.column("name"), sqlite::Blob{"ab"}), json("ab"));
}

TEST(RowValuesTest, InvalidUtf8BecomesReplacementCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ok", "ok"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},  // truncated two-byte sequence
        {"\xE2\x82"
         "x",
         "\xEF\xBF\xBD"
         "x"},                                                     // truncated three-byte sequence: one replacement
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                  // a valid four-byte character
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(valid_utf8(input), expected);
}

TEST(RowValuesTest, TextOnlyAnswersForText) {
    const json row = {{"id", "a"}, {"n", 5}, {"z", nullptr}};
    EXPECT_EQ(orvik_common::json::Fields(row).optional_text("id"), "a");
    EXPECT_EQ(orvik_common::json::Fields(row).optional_text("n"), std::nullopt);
    EXPECT_EQ(orvik_common::json::Fields(row).optional_text("z"), std::nullopt);
    EXPECT_EQ(orvik_common::json::Fields(row).optional_text("missing"), std::nullopt);
}

class RowRoundTripTest : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(test_support::kCompany);
};

TEST_F(RowRoundTripTest, ValuesKeepTheirJsonTypeThroughTheDatabase) {
    auto row = test_support::product("p-1");
    row["is_active"] = true;
    row["version"] = 3;
    row["unit_price"] = 2.5;
    store->entity("products").save(row);
    const auto stored = store->entity("products").by_id("p-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["is_active"], json(true));
    EXPECT_EQ((*stored)["version"], json(3));
    EXPECT_TRUE((*stored)["version"].is_number_integer());
    EXPECT_EQ((*stored)["unit_price"], json(2.5));
    EXPECT_EQ(store->connection().query_int("SELECT typeof(is_active) = 'integer' AND is_active = 1 FROM products"), 1);
    EXPECT_EQ(stored->size(), 38u);
    std::string previous;
    for (const auto& item : stored->items()) {
        EXPECT_LT(previous, item.key());
        previous = item.key();
    }
}

TEST_F(RowRoundTripTest, UnsignedAboveInt64IsStoredAsReal) {
    auto row = test_support::product("p-1");
    row["unit_cost"] = std::uint64_t{1} << 63;
    store->entity("products").save(row);
    EXPECT_EQ(store->connection().query_int("SELECT typeof(unit_cost) = 'real' FROM products"), 1);
}

TEST_F(RowRoundTripTest, NonUtf8TextReadsWithReplacements) {
    store->entity("products").save(test_support::product("p-1"));
    store->connection().exec("UPDATE products SET name = CAST(X'41FF42' AS TEXT)");
    const auto stored = store->entity("products").by_id("p-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["name"], json("A\xEF\xBF\xBD"
                                      "B"));
}

TEST_F(RowRoundTripTest, ReadRowNeedsEveryCatalogueColumn) {
    auto statement = store->connection().prepare("SELECT id FROM products");
    store->entity("products").save(test_support::product("p-1"));
    ASSERT_TRUE(statement.step());
    try {
        read_row(table("products"), statement);
        FAIL() << "a narrow SELECT cannot be read as a row";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
    }
}

}  // namespace
}  // namespace orvik_store::store
