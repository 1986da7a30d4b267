#include "orvik_store/list_builder.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/error.hpp"
#include "orvik_store/list_functions.hpp"
#include "orvik_store/list_statements.hpp"
#include "orvik_store/schema.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::list_query;
using nlohmann::json;

Request request(const std::string& text) { return parse("c1", json::parse(text)); }

Context context_with(const std::string& params) {
    return Context{"+0 minutes", "c1", std::make_shared<const json>(json::parse(params))};
}

std::string list_error(const std::function<void()>& work) {
    try {
        work();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::ListQuery);
        return e.what();
    }
    return "(no error)";
}

TEST(ListSqlTest, ExpandBindsPlaceholders) {
    struct Case {
        const char* params;
        sqlite::Value bound;
    };
    for (const Case& c : {Case{R"({"me": 7})", 7.0}, Case{R"({"me": "u1"})", std::string("u1")},
                          Case{R"({})", std::string()}, Case{R"({"me": null})", std::string()},
                          Case{R"({"me": true})", std::string()}, Case{R"({"me": [1]})", std::string()}}) {
        const Sql sql = context_with(c.params).expand("{p:me} <> ''");
        EXPECT_EQ(sql.text, "? <> ''");
        ASSERT_EQ(sql.parameters.size(), 1u);
        EXPECT_EQ(sql.parameters[0], c.bound) << c.params;
    }
    const Sql both = context_with("{}").expand("strftime('%H', x, {off}) = {company}{off}");
    EXPECT_EQ(both.text, "strftime('%H', x, ?) = ??");
    EXPECT_EQ(both.parameters, (std::vector<sqlite::Value>{std::string("+0 minutes"), std::string("c1"),
                                                            std::string("+0 minutes")}));
}

TEST(ListSqlTest, ExpandRefusesBadPlaceholders) {
    const Context context = context_with("{}");
    EXPECT_EQ(list_error([&] { context.expand("a {off"); }), "list query: unclosed placeholder in a {off");
    EXPECT_EQ(list_error([&] { context.expand("a {} b"); }), "list query: unknown placeholder {}");
    EXPECT_EQ(list_error([&] { context.expand("{x}"); }), "list query: unknown placeholder {x}");
    EXPECT_EQ(list_error([&] { context.expand("{p}"); }), "list query: unknown placeholder {p}");
    EXPECT_EQ(list_error([&] { context.expand("{{off}}"); }), "list query: unknown placeholder {{off}");
}

TEST(ListSqlTest, OneOfInlinesUpToAHundredTexts) {
    Sql none;
    none.one_of({});
    EXPECT_EQ(none.text, "()");
    std::vector<std::string> texts(100, "x");
    Sql hundred;
    hundred.one_of(texts);
    EXPECT_EQ(std::count(hundred.text.begin(), hundred.text.end(), '?'), 100);
    EXPECT_EQ(hundred.parameters.size(), 100u);
    texts.push_back("y\"z");
    Sql many;
    many.one_of(texts);
    EXPECT_EQ(many.text, "(SELECT value FROM json_each(?))");
    ASSERT_EQ(many.parameters.size(), 1u);
    EXPECT_EQ(json::parse(std::get<std::string>(many.parameters[0])), json(texts));
}

TEST(ListBuilderTest, EmptyFilterValuesAddNoCondition) {
    const Request r = request(R"({"list": "sales_orders", "filters": {"status": {"any": []},
        "customer": {"contains": "   "}, "amount": {}, "at": {}, "time": {}}})");
    const Sql where = where_clause(r, WhereSwitches::full_scope(false));
    EXPECT_EQ(where.text, R"(+t."company_id" = ? AND t."deleted_at" IS NULL)");
    EXPECT_EQ(where.parameters, (std::vector<sqlite::Value>{std::string("c1")}));
    const Sql indexed = where_clause(r, WhereSwitches::full_scope(true));
    EXPECT_EQ(indexed.text, R"(t."company_id" = ? AND t."deleted_at" IS NULL)");
}

TEST(ListBuilderTest, ConditionsComeInOrderWithTheirParameters) {
    const Request r = request(R"({"list": "sales_orders", "view": "mine", "params": {"me": "u1"},
        "search": "Ann", "filters": {"rep": {"any": ["Bo", "Cy"]}, "amount": {"min": 5}}})");
    const Sql where = where_clause(r, WhereSwitches::full_scope(false));
    EXPECT_EQ(where.text,
              R"(+t."company_id" = ? AND t."deleted_at" IS NULL AND (? <> '' AND t."sales_rep_id" = ?) AND )"
              R"((t."total" >= ?) AND (t."sales_rep" IN (?, ?)) AND )"
              R"((orvik_contains(?, t."number", t."customer", t."status", t."customer_reference", t."sales_rep")))");
    EXPECT_EQ(where.parameters,
              (std::vector<sqlite::Value>{std::string("c1"), std::string("u1"), std::string("u1"), 5.0,
                                          std::string("Bo"), std::string("Cy"), std::string("ann")}));

    WhereSwitches facet = WhereSwitches::full_scope(false);
    facet.excluded_filter = "rep";
    facet.view = false;
    facet.search = false;
    EXPECT_EQ(where_clause(r, facet).text, R"(+t."company_id" = ? AND t."deleted_at" IS NULL AND (t."total" >= ?))");
    EXPECT_EQ(where_clause(r, WhereSwitches::base_scope()).text, R"(+t."company_id" = ? AND t."deleted_at" IS NULL)");
}

TEST(ListBuilderTest, ContainsEscapesLikeOrFallsBackToInstr) {
    const Context context = context_with("{}");
    const Sql like = like_contains(context, "t.x", "50%_off\\");
    EXPECT_EQ(like.text, "(t.x LIKE ? ESCAPE '\\')");
    EXPECT_EQ(like.parameters, (std::vector<sqlite::Value>{std::string("%50\\%\\_off\\\\%")}));
    const Sql ascii = contains(context, "t.x", "50%_off\\");
    EXPECT_EQ(ascii.text, "(orvik_contains(?, t.x))");
    EXPECT_EQ(ascii.parameters, (std::vector<sqlite::Value>{std::string("50%_off\\")}));

    const Sql accented = contains(context, "t.x", "é");
    EXPECT_EQ(accented.text, "(instr(orvik_lower(t.x), ?) > 0)");
    EXPECT_EQ(accented.parameters, (std::vector<sqlite::Value>{std::string("é")}));

    EXPECT_EQ(contains(context, "t.x", std::string(1000, 'a')).text, "(orvik_contains(?, t.x))");
    EXPECT_EQ(contains(context, "t.x", std::string(1001, 'a')).text, "(instr(orvik_lower(t.x), ?) > 0)");
}

TEST(ListBuilderTest, MomentRangesTestTheDayFirst) {
    const Request whole_days =
        request(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T00:00", "to": "2024-05-02T00:00"}}})");
    WhereSwitches only_filters;
    only_filters.filters = true;
    const Sql days = where_clause(whole_days, only_filters);
    EXPECT_EQ(days.text, R"(+t."company_id" = ? AND t."deleted_at" IS NULL AND (t."date" >= ? AND t."date" < ?))");
    EXPECT_EQ(days.parameters, (std::vector<sqlite::Value>{std::string("c1"), std::string("2024-05-01"),
                                                            std::string("2024-05-02")}));

    const Request minutes =
        request(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T08:30", "to": "2024-05-03T17:00"}}})");
    const Sql timed = where_clause(minutes, only_filters);
    const std::string moment = R"(t."date" || 'T' || IFNULL(strftime('%H:%M', t."created_at", ?), '00:00'))";
    EXPECT_EQ(timed.text, R"(+t."company_id" = ? AND t."deleted_at" IS NULL AND (t."date" >= ? AND )" + moment +
                              R"( >= ? AND t."date" <= ? AND )" + moment + " < ?)");
    EXPECT_EQ(timed.parameters,
              (std::vector<sqlite::Value>{std::string("c1"), std::string("2024-05-01"), std::string("+0 minutes"),
                                          std::string("2024-05-01T08:30"), std::string("2024-05-03"),
                                          std::string("+0 minutes"), std::string("2024-05-03T17:00")}));
}

TEST(ListBuilderTest, TimeOfDayAcrossMidnightIsAnOr) {
    WhereSwitches only_filters;
    only_filters.filters = true;
    const Sql across = where_clause(request(R"({"list": "sales_orders", "filters": {"time": {"from": 1320, "to": 120}}})"),
                                    only_filters);
    EXPECT_NE(across.text.find(" >= ? OR "), std::string::npos) << across.text;
    EXPECT_EQ(across.parameters.back(), sqlite::Value(std::int64_t{120}));
    const Sql within = where_clause(request(R"({"list": "sales_orders", "filters": {"time": {"from": 60, "to": 120}}})"),
                                    only_filters);
    EXPECT_EQ(within.text.find(" OR "), std::string::npos);
    EXPECT_NE(within.text.find(" <= ?)"), std::string::npos);
}

TEST(ListBuilderTest, SortKeysEndWithTheTiebreak) {
    const SortKeys natural = sort_keys(request(R"({"list": "sales_orders"})"));
    EXPECT_EQ(natural.keys, std::vector<std::string_view>{"t.rowid"});
    EXPECT_FALSE(natural.descending);
    const SortKeys number = sort_keys(request(R"({"list": "sales_orders", "sort": {"field": "number", "direction": "desc"}})"));
    EXPECT_EQ(number.keys, (std::vector<std::string_view>{R"(lower(t."number"))", R"(t."number")", R"(t."id")"}));
    EXPECT_TRUE(number.descending);
}

TEST(ListBuilderTest, RowColumnsNameFactsKeysAndGroup) {
    const Request r = request(R"({"list": "order_payments", "group_by": null})");
    EXPECT_EQ(row_columns(r, {"t.rowid"}).text, "t.*, t.rowid AS lq_k0, NULL AS lq_g");
    const Request grouped = request(R"({"list": "sales_orders", "group_by": "rep"})");
    const Sql columns = row_columns(grouped, {R"(t."date")", R"(t."id")"});
    EXPECT_TRUE(columns.text.starts_with("t.*, IFNULL(r.refunded, 0) AS lq_f0, orvik_so_balance("));
    EXPECT_NE(columns.text.find(R"(t."date" AS lq_k0, t."id" AS lq_k1, t."sales_rep" AS lq_g)"), std::string::npos);
    EXPECT_NE(columns.text.find(" AS lq_f3, "), std::string::npos);
}

TEST(ListBuilderTest, FromClauseJoinsOnlyWhenATextNeedsIt) {
    const Request r = request(R"({"list": "sales_orders"})");
    EXPECT_EQ(from_clause(r, {"t.*", "x = 1"}).text, R"( FROM "sales_orders" t)");
    const Sql joined = from_clause(r, {"t.*", "IFNULL(r.refunded, 0) > 0", "r.refunded"});
    EXPECT_TRUE(joined.text.starts_with(R"( FROM "sales_orders" t LEFT JOIN (SELECT p."sales_order_id" AS so_id)"));
    EXPECT_EQ(joined.parameters, (std::vector<sqlite::Value>{std::string("c1")}));  // joined once
    EXPECT_EQ(from_clause(request(R"({"list": "order_payments"})"), {"r.refunded"}).text,
              R"( FROM "customer_payments" t)");
}

TEST(ListBuilderTest, CountUsesTheJoinOnlyWhenTheWhereNeedsIt) {
    const CountSql plain = count_sql(request(R"({"list": "sales_orders", "want": {"totals": true}})"));
    EXPECT_EQ(plain.statement.text,
              R"(SELECT COUNT(*), TOTAL(MAX(0, t."total")), TOTAL(MAX(0, t."paid")), TOTAL(orvik_so_balance(t."paid", t."status", t."total")) FROM "sales_orders" t WHERE +t."company_id" = ? AND t."deleted_at" IS NULL)");
    ASSERT_TRUE(plain.gross_join.has_value());
    EXPECT_NE(plain.gross_join->find("r ON r.so_id"), std::string_view::npos);

    const CountSql by_payment =
        count_sql(request(R"({"list": "sales_orders", "want": {"totals": true}, "filters": {"payment": {"any": ["paid"]}}})"));
    EXPECT_NE(by_payment.statement.text.find("LEFT JOIN"), std::string::npos);
    EXPECT_NE(by_payment.statement.text.find(R"(TOTAL(MAX(0, MIN(t."total", t."total" - IFNULL(r.refunded, 0)))))"),
              std::string::npos);
    EXPECT_FALSE(by_payment.gross_join.has_value());

    const CountSql no_totals = count_sql(request(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-01-01T00:00"}}})"));
    EXPECT_EQ(no_totals.statement.text,
              R"(SELECT COUNT(*) FROM "sales_orders" t WHERE t."company_id" = ? AND t."deleted_at" IS NULL AND (t."date" >= ?))");
    EXPECT_FALSE(no_totals.gross_join.has_value());
}

TEST(ListBuilderTest, MomentValueOnAnotherKindOfFilterIsRefused) {
    Request r = request(R"({"list": "sales_orders"})");
    r.filters.emplace_back(r.definition->filter("customer"), MomentValue{std::string("2024-01-01T00:00"), std::nullopt});
    EXPECT_EQ(list_error([&] { where_clause(r, WhereSwitches::full_scope(false)); }),
              "list query: customer is not a date filter");
}

// The built conditions select the right rows when SQLite runs them.
class ListBuilderSqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = sqlite::Connection::open(":memory:");
        schema::create_schema(db);
        register_functions(db);
        add("a", "c1", "2024-05-01", "2024-05-01T22:30:00.000Z", "50%_off");
        add("b", "c1", "2024-05-01", "2024-05-01T01:00:00.000Z", "50xxoff");
        add("c", "c1", "2024-05-02", "2024-05-02T12:00:00.000Z", "Åsa");
        add("d", "c2", "2024-05-01", "2024-05-01T23:00:00.000Z", "50%_off");
        add("e", "c1", "2024-05-01", "2024-05-01T22:30:00.000Z", "50%_off");
        db.exec("UPDATE sales_orders SET deleted_at = '2024-06-01' WHERE id = 'e'");
    }

    void add(const char* id, const char* company, const char* date, const char* created, const char* customer) {
        auto st = db.prepare(
            "INSERT INTO sales_orders (id, company_id, created_at, updated_at, number, date, customer_id, customer) "
            "VALUES (?1, ?2, ?3, ?3, ?1, ?4, 'k', ?5)");
        st.bind(1, id).bind(2, company).bind(3, created).bind(4, date).bind(5, customer);
        st.execute();
    }

    std::vector<std::string> ids(const std::string& text) {
        const Request r = request(text);
        Sql sql;
        sql.push("SELECT t.\"id\"").append(from_clause(r, {})).push(" WHERE ");
        sql.append(where_clause(r, WhereSwitches::full_scope(false))).push(" ORDER BY 1");
        std::vector<std::string> out;
        for (const auto& row : run(db, sql)) out.push_back(std::get<std::string>(row[0]));
        return out;
    }

    sqlite::Connection db;
};

TEST_F(ListBuilderSqlTest, FiltersSelectTheRows) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"time": {"from": 1320, "to": 120}}})"), (V{"a", "b"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"time": {"from": 600, "to": 780}}})"), (V{"c"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"time": {"from": 600}}, "utc_offset_minutes": -660})"),
              (V{"a", "b"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"customer": {"contains": "50%_"}}})"), (V{"a"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"customer": {"contains": " ÅSA "}}})"), (V{"c"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "search": "50%"})"), (V{"a"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T22:00", "to": "2024-05-02T12:00"}}})"),
              (V{"a"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T00:00", "to": "2024-05-02T00:00"}}})"),
              (V{"a", "b"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"channel": {"any": ["office"]}}})"), (V{"a", "b", "c"}));
}

}  // namespace
