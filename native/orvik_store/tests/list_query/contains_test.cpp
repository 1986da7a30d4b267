#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "list_query/builder.hpp"
#include "orvik_store/list_query/functions.hpp"
#include "list_query/statements.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::list_query;
using nlohmann::json;

constexpr const char* kJoined = R"(t."a" || ' ' || t."b" || ' ' || t."c")";

// Texts LIKE treats in its own ways: case outside ASCII, its special
// characters, numbers and blobs joined as text, NULL, and a NUL byte, where
// LIKE stops reading.
class ListContainsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = sqlite::Connection::open(":memory:");
        register_functions(db);
        db.exec(R"(CREATE TABLE items (id TEXT, a, b, c);
            INSERT INTO items VALUES
              ('r1', 'Ann Smith', 'Bo', 'open'),
              ('r2', 'ÄNN Åsa', '', 'x'),
              ('r3', '50% off', '50_off', 'back\slash'),
              ('r4', '5000 off', 'A_B', NULL),
              ('r5', 12, 1.5, 'Mixed CASE'),
              ('r6', CAST(X'61006E6E' AS TEXT), 'ann', 'z'),
              ('r7', '', '', ''),
              ('r8', X'414E4E', 'q', 'r'))");
    }

    std::vector<std::string> ids(const Sql& condition) {
        Sql sql;
        sql.push("SELECT t.id FROM items t WHERE ").append(condition).push(" ORDER BY 1");
        std::vector<std::string> out;
        for (const auto& row : run(db, sql)) out.push_back(std::get<std::string>(row.at(0)));
        return out;
    }

    const Context context{"+0 minutes", "c1", std::make_shared<const json>(json::object())};
    sqlite::Connection db;
};

TEST_F(ListContainsTest, AnswersAsLikeOverTheJoinedText) {
    using V = std::vector<std::string>;
    struct Case {
        const char* expression;
        std::string needle;
        V expected;
    };
    const Case cases[] = {
        {kJoined, "ann", {"r1", "r8"}},  // r2's Ä is not folded; r6's text ends at its NUL
        {kJoined, "ANN", {"r1", "r8"}},  // the needle's ASCII letters fold too
        {kJoined, "nn", {"r1", "r2", "r8"}},
        {kJoined, "smith bo", {"r1"}},  // across the joining space
        {kJoined, "50%", {"r3"}},
        {kJoined, "%", {"r3"}},
        {kJoined, "_", {"r3"}},
        {kJoined, "0_o", {"r3"}},
        {kJoined, "0%o", {}},
        {kJoined, "\\s", {"r3"}},
        {kJoined, "12 1.5 mixed case", {"r5"}},  // numbers as SQLite writes them
        {kJoined, "  ", {"r2", "r7"}},
        {kJoined, "ann z", {}},
        {kJoined, "off a_b", {}},  // a NULL column drops the row
        {R"(t."b")", "ann", {"r6"}},
        {R"(t."b")", "a_b", {"r4"}},
        {R"(lower(t."a") || ' ' || t."b")", "off a_b", {"r4"}},  // not plain columns: one argument
        {R"(IFNULL(t."c", '-'))", "-", {"r4"}},
        {R"(t."a")", std::string("a\0x", 3), {"r2", "r6"}},  // LIKE reads the pattern up to the NUL
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.expression) + " / " + c.needle;
        EXPECT_EQ(ids(like_contains(context, c.expression, c.needle)), c.expected) << label;
        EXPECT_EQ(ids(contains(context, c.expression, c.needle)), c.expected) << label;
    }
}

TEST_F(ListContainsTest, PlainColumnsTravelAsArguments) {
    const Sql joined = contains(context, kJoined, "ann");
    EXPECT_EQ(joined.text, R"((orvik_contains(?, t."a", t."b", t."c")))");
    EXPECT_EQ(joined.parameters, (std::vector<sqlite::Value>{std::string("ann")}));

    const char* computed = R"(lower(t."a") || ' ' || t."b")";
    EXPECT_EQ(contains(context, computed, "ann").text, R"((orvik_contains(?, lower(t."a") || ' ' || t."b")))");
    EXPECT_EQ(contains(context, R"(t."a" || t."b")", "x").text, R"((orvik_contains(?, t."a" || t."b")))");

    const Sql with_nul = contains(context, R"(t."a")", std::string("a\0x", 3));
    EXPECT_EQ(with_nul.text, R"((t."a" LIKE ? ESCAPE '\'))");
}

TEST_F(ListContainsTest, NeedlesOutsideAsciiStillFoldFully) {
    // orvik_lower folds Ä; LIKE would not.
    const Sql accented = contains(context, kJoined, "änn");
    EXPECT_EQ(accented.text, R"((instr(orvik_lower(t."a" || ' ' || t."b" || ' ' || t."c"), ?) > 0))");
    EXPECT_EQ(ids(accented), (std::vector<std::string>{"r2"}));
}

TEST_F(ListContainsTest, FunctionChecksItsArguments) {
    struct Case {
        const char* expression;
        sqlite::Value expected;
    };
    const Case cases[] = {
        {"orvik_contains('b c', 'A', 'B', 'C')", std::int64_t{1}},
        {"orvik_contains('bc', 'A', 'B', 'C')", std::int64_t{0}},
        {"orvik_contains('', 'A')", std::int64_t{1}},
        {"orvik_contains(NULL, 'A')", std::monostate{}},
        {"orvik_contains('a', NULL)", std::monostate{}},
        {"orvik_contains('a', 'a', NULL)", std::monostate{}},
        {"orvik_contains('abcd', 'abc')", std::int64_t{0}},
        // Long texts fold eight bytes at a time: only A to Z change, never
        // their neighbours or bytes outside ASCII.
        {"orvik_contains('xyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')", std::int64_t{1}},
        {"orvik_contains('@[zaza]`{', 'xxxxxx@[ZAZA]`{')", std::int64_t{1}},
        {"orvik_contains('`{', 'xxxxxxxx@[xxxxxx')", std::int64_t{0}},
        {"orvik_contains(CAST(X'E384' AS TEXT), 'ÄÄÄÄÄÄÄÄ')", std::int64_t{0}},
        {"orvik_contains('abc', 'xxxxxxxxxxxxxxxxxx', CAST(X'41420043' AS TEXT))", std::int64_t{0}},
        {"orvik_contains('x ab', 'xxxxxxxxxxxxxxxxxx', CAST(X'41420043' AS TEXT))", std::int64_t{1}},
    };
    for (const Case& c : cases) {
        Sql sql;
        sql.push("SELECT ").push(c.expression);
        EXPECT_EQ(run(db, sql).at(0).at(0), c.expected) << c.expression;
    }
    Sql lone;
    lone.push("SELECT orvik_contains('a')");
    EXPECT_THROW(run(db, lone), store::StoreError);
}

TEST_F(ListContainsTest, RandomTextsAnswerAsLike) {
    // Bytes at the edges of the ASCII letters, with and without the high bit,
    // LIKE's own characters, NUL and pieces of UTF-8, in texts long enough to
    // cross the eight-byte folding steps.
    const std::string alphabet("AZaz@[`{ %_\\0m\x00\x80\xC1\xDA\xE1\xFA\xC3\x84\xFF", 23);
    const std::string needle_alphabet("AZaz@[`{ %_\\m", 13);
    std::mt19937 random(20240501);
    const auto text_of = [&](const std::string& from, std::size_t longest) {
        std::string out(random() % (longest + 1), ' ');
        for (char& c : out) c = from[random() % from.size()];
        return out;
    };
    db.exec("CREATE TABLE texts (id TEXT, a, b)");
    auto insert = db.prepare("INSERT INTO texts VALUES (?1, ?2, ?3)");
    for (int i = 0; i < 400; ++i) {
        insert.bind(1, std::to_string(1000 + i)).bind(2, text_of(alphabet, 40)).bind(3, text_of(alphabet, 12));
        insert.execute();
        insert.reset();
    }
    const auto ids_of = [&](const Sql& condition) {
        Sql sql;
        sql.push("SELECT t.id FROM texts t WHERE ").append(condition).push(" ORDER BY 1");
        std::vector<std::string> out;
        for (const auto& row : run(db, sql)) out.push_back(std::get<std::string>(row.at(0)));
        return out;
    };
    const char* expression = R"(t."a" || ' ' || t."b")";
    std::size_t matched = 0;
    for (int i = 0; i < 300; ++i) {
        std::string needle = text_of(needle_alphabet, 3);
        if (needle.empty()) needle = "a";
        const Sql fast = contains(context, expression, needle);
        ASSERT_NE(fast.text.find("orvik_contains("), std::string::npos);
        const auto expected = ids_of(like_contains(context, expression, needle));
        EXPECT_EQ(ids_of(fast), expected) << needle;
        matched += expected.size();
    }
    EXPECT_GT(matched, 300u);  // the needles do find rows
}

}  // namespace
