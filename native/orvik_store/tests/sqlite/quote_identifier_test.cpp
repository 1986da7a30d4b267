#include <gtest/gtest.h>

#include <string>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::sqlite {
namespace {

TEST(QuoteIdentifier, AnyNameReadsBackAsItself) {
    EXPECT_EQ(quote_identifier("sales_orders"), "\"sales_orders\"");
    EXPECT_EQ(quote_identifier("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(quote_identifier(""), "\"\"");

    auto db = Connection::open(":memory:");
    for (const std::string name : {"order", "a\"b", "\"", "two words", "x\"\"y"}) {
        db.exec("CREATE TABLE " + quote_identifier(name) + " (" + quote_identifier(name) + " INTEGER)");
        db.exec("INSERT INTO " + quote_identifier(name) + " VALUES (7)");
        EXPECT_EQ(db.query_int("SELECT " + quote_identifier(name) + " FROM " + quote_identifier(name)), 7) << name;
        EXPECT_TRUE(db.table_exists(name)) << name;
    }
}

}  // namespace
}  // namespace orvik_store::sqlite
