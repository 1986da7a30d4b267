#include "list_query/builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/list_query/functions.hpp"
#include "list_query/statements.hpp"
#include "orvik_store/schema/schema.hpp"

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
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::ListQuery);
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
    EXPECT_EQ(both.parameters,
              (std::vector<sqlite::Value>{std::string("+0 minutes"), std::string("c1"), std::string("+0 minutes")}));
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
    // A scanned company term follows the view and filters; the search is last.
    EXPECT_EQ(where.text,
              R"((? <> '' AND t."sales_rep_id" = ?) AND (t."total" >= ?) AND (t."sales_rep" IN (?, ?)) AND )"
              R"(+t."company_id" = ? AND t."deleted_at" IS NULL AND )"
              R"((orvik_contains(?, t."number", t."customer", t."status", t."customer_reference", t."sales_rep")))");
    EXPECT_EQ(where.parameters,
              (std::vector<sqlite::Value>{std::string("u1"), std::string("u1"), 5.0, std::string("Bo"),
                                          std::string("Cy"), std::string("c1"), std::string("ann")}));
    // An indexed one leads, as the index answers it.
    const Sql indexed = where_clause(r, WhereSwitches::full_scope(true));
    EXPECT_EQ(indexed.text,
              R"(t."company_id" = ? AND t."deleted_at" IS NULL AND (? <> '' AND t."sales_rep_id" = ?) AND )"
              R"((t."total" >= ?) AND (t."sales_rep" IN (?, ?)) AND )"
              R"((orvik_contains(?, t."number", t."customer", t."status", t."customer_reference", t."sales_rep")))");
    EXPECT_EQ(indexed.parameters,
              (std::vector<sqlite::Value>{std::string("c1"), std::string("u1"), std::string("u1"), 5.0,
                                          std::string("Bo"), std::string("Cy"), std::string("ann")}));

    WhereSwitches facet = WhereSwitches::full_scope(false);
    facet.excluded_filter = "rep";
    facet.view = false;
    facet.search = false;
    EXPECT_EQ(where_clause(r, facet).text, R"((t."total" >= ?) AND +t."company_id" = ? AND t."deleted_at" IS NULL)");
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
    const Request whole_days = request(
        R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T00:00", "to": "2024-05-02T00:00"}}})");
    WhereSwitches only_filters;
    only_filters.filters = true;
    const Sql days = where_clause(whole_days, only_filters);
    EXPECT_EQ(days.text, R"((t."date" >= ? AND t."date" < ?) AND +t."company_id" = ? AND t."deleted_at" IS NULL)");
    EXPECT_EQ(days.parameters,
              (std::vector<sqlite::Value>{std::string("2024-05-01"), std::string("2024-05-02"), std::string("c1")}));

    const Request minutes = request(
        R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T08:30", "to": "2024-05-03T17:00"}}})");
    const Sql timed = where_clause(minutes, only_filters);
    const std::string moment = R"(t."date" || 'T' || IFNULL(strftime('%H:%M', t."created_at", ?), '00:00'))";
    EXPECT_EQ(timed.text, R"((t."date" >= ? AND )" + moment + R"( >= ? AND t."date" <= ? AND )" + moment +
                              R"( < ?) AND +t."company_id" = ? AND t."deleted_at" IS NULL)");
    EXPECT_EQ(timed.parameters, (std::vector<sqlite::Value>{std::string("2024-05-01"), std::string("+0 minutes"),
                                                            std::string("2024-05-01T08:30"), std::string("2024-05-03"),
                                                            std::string("+0 minutes"), std::string("2024-05-03T17:00"),
                                                            std::string("c1")}));
}

TEST(ListBuilderTest, TimeOfDayAcrossMidnightIsAnOr) {
    WhereSwitches only_filters;
    only_filters.filters = true;
    const Sql across = where_clause(
        request(R"({"list": "sales_orders", "filters": {"time": {"from": 1320, "to": 120}}})"), only_filters);
    EXPECT_NE(across.text.find(" >= ? OR "), std::string::npos) << across.text;
    EXPECT_EQ(across.parameters.end()[-2], sqlite::Value(std::int64_t{120}));  // before the company
    const Sql within = where_clause(
        request(R"({"list": "sales_orders", "filters": {"time": {"from": 60, "to": 120}}})"), only_filters);
    EXPECT_EQ(within.text.find(" OR "), std::string::npos);
    EXPECT_NE(within.text.find(" <= ?)"), std::string::npos);
}

TEST(ListBuilderTest, SortKeysEndWithTheTiebreak) {
    const SortKeys natural = sort_keys(request(R"({"list": "sales_orders"})"));
    EXPECT_EQ(natural.keys, std::vector<std::string_view>{"t.rowid"});
    EXPECT_FALSE(natural.descending);
    const SortKeys number =
        sort_keys(request(R"({"list": "sales_orders", "sort": {"field": "number", "direction": "desc"}})"));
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
    EXPECT_EQ(
        plain.statement.text,
        R"(SELECT COUNT(*), TOTAL(MAX(0, t."total")), TOTAL(MAX(0, t."paid")), TOTAL(orvik_so_balance(t."paid", t."status", t."total")) FROM "sales_orders" t WHERE +t."company_id" = ? AND t."deleted_at" IS NULL)");
    ASSERT_TRUE(plain.gross_join.has_value());
    EXPECT_NE(plain.gross_join->find("r ON r.so_id"), std::string_view::npos);

    const CountSql by_payment = count_sql(
        request(R"({"list": "sales_orders", "want": {"totals": true}, "filters": {"payment": {"any": ["paid"]}}})"));
    EXPECT_NE(by_payment.statement.text.find("LEFT JOIN"), std::string::npos);
    EXPECT_NE(by_payment.statement.text.find(R"(TOTAL(MAX(0, MIN(t."total", t."total" - IFNULL(r.refunded, 0)))))"),
              std::string::npos);
    EXPECT_FALSE(by_payment.gross_join.has_value());

    const CountSql no_totals =
        count_sql(request(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-01-01T00:00"}}})"));
    EXPECT_EQ(
        no_totals.statement.text,
        R"(SELECT COUNT(*) FROM "sales_orders" t WHERE t."company_id" = ? AND t."deleted_at" IS NULL AND (t."date" >= ?))");
    EXPECT_FALSE(no_totals.gross_join.has_value());
}

TEST(ListBuilderTest, MomentValueOnAnotherKindOfFilterIsRefused) {
    Request r = request(R"({"list": "sales_orders"})");
    r.filters.emplace_back(r.definition->filter("customer"),
                           MomentValue{std::string("2024-01-01T00:00"), std::nullopt});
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
    EXPECT_EQ(
        ids(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T22:00", "to": "2024-05-02T12:00"}}})"),
        (V{"a"}));
    EXPECT_EQ(
        ids(R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T00:00", "to": "2024-05-02T00:00"}}})"),
        (V{"a", "b"}));
    EXPECT_EQ(ids(R"({"list": "sales_orders", "filters": {"channel": {"any": ["office"]}}})"), (V{"a", "b", "c"}));
}

// A definition with short expressions, so each expected text shows every
// expansion and its bound value.
constexpr std::array<std::string_view, 1> kProbeTables{"sales_orders"};
constexpr std::array<FilterDef, 5> kProbeFilters{{
    {FilterKind::Choice, {}, "kind", "t.k"},
    {FilterKind::Text, {}, "name", "t.n"},
    {FilterKind::Number, {}, "amount", "t.a"},
    {FilterKind::Moment, "t.d", "at", "m({off})"},
    {FilterKind::TimeOfDay, {}, "time", "tod({off})"},
}};
const ListDefinition kProbe{"probe",      "sales_orders", kProbeTables, {}, R"(t."id")", "t.rowid", kProbeFilters,
                            {},           "t.n",          {},           {}, {},          {},        std::nullopt,
                            std::nullopt, std::nullopt};

Request probe_request(std::size_t filter, FilterValue value) {
    Request r;
    r.definition = &kProbe;
    r.context = context_with("{}");
    r.filters.emplace_back(&kProbeFilters[filter], std::move(value));
    return r;
}

std::string marks(std::size_t n) {
    std::string out = "(";
    for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "?" : ", ?";
    return out + ")";
}

TEST(ListBuilderTest, FilterConditionsBindEveryValue) {
    using P = std::vector<sqlite::Value>;
    const sqlite::Value off = std::string("+0 minutes");
    const std::vector<std::string> hundred(100, "v");
    std::vector<std::string> hundred_one = hundred;
    hundred_one.push_back("w");
    struct Case {
        const char* label;
        std::size_t filter;
        FilterValue value;
        std::string text;  // the filter's condition; empty: none
        P parameters;
    };
    const Case cases[] = {
        {"choice none", 0, ChoiceValue{}, "", {}},
        {"choice three", 0, ChoiceValue{{"a", "b", "c"}}, "(t.k IN (?, ?, ?))",
         P{std::string("a"), std::string("b"), std::string("c")}},
        {"choice hundred", 0, ChoiceValue{hundred}, "(t.k IN " + marks(100) + ")", P(100, std::string("v"))},
        {"choice hundred and one", 0, ChoiceValue{hundred_one}, "(t.k IN (SELECT value FROM json_each(?)))",
         P{json(hundred_one).dump()}},
        {"text absent", 1, TextValue{}, "", {}},
        {"text blank", 1, TextValue{std::string(" \t\n ")}, "", {}},
        {"text ascii", 1, TextValue{std::string("  Ab C ")}, "(orvik_contains(?, t.n))", P{std::string("ab c")}},
        {"text accented", 1, TextValue{std::string(" ÀB ")}, "(instr(orvik_lower(t.n), ?) > 0)", P{std::string("àb")}},
        {"number none", 2, NumberValue{}, "", {}},
        {"number min", 2, NumberValue{5.0, std::nullopt}, "(t.a >= ?)", P{5.0}},
        {"number max", 2, NumberValue{std::nullopt, -1.5}, "(t.a <= ?)", P{-1.5}},
        {"number both", 2, NumberValue{0.0, 9.25}, "(t.a >= ? AND t.a <= ?)", P{0.0, 9.25}},
        {"moment none", 3, MomentValue{}, "", {}},
        {"moment from midnight", 3, MomentValue{std::string("2024-05-01T00:00"), std::nullopt}, "(t.d >= ?)",
         P{std::string("2024-05-01")}},
        {"moment from a time", 3, MomentValue{std::string("2024-05-01T08:30"), std::nullopt},
         "(t.d >= ? AND m(?) >= ?)", P{std::string("2024-05-01"), off, std::string("2024-05-01T08:30")}},
        {"moment to midnight", 3, MomentValue{std::nullopt, std::string("2024-05-02T00:00")}, "(t.d < ?)",
         P{std::string("2024-05-02")}},
        {"moment to a time", 3, MomentValue{std::nullopt, std::string("2024-05-03T17:00")}, "(t.d <= ? AND m(?) < ?)",
         P{std::string("2024-05-03"), off, std::string("2024-05-03T17:00")}},
        {"moment both timed", 3, MomentValue{std::string("2024-05-01T00:01"), std::string("2024-05-01T23:59")},
         "(t.d >= ? AND m(?) >= ? AND t.d <= ? AND m(?) < ?)",
         P{std::string("2024-05-01"), off, std::string("2024-05-01T00:01"), std::string("2024-05-01"), off,
           std::string("2024-05-01T23:59")}},
        {"time none", 4, TimeOfDayValue{}, "", {}},
        {"time across midnight", 4, TimeOfDayValue{1320, 120}, "(tod(?) >= ? OR tod(?) <= ?)",
         P{off, std::int64_t{1320}, off, std::int64_t{120}}},
        {"time within a day", 4, TimeOfDayValue{60, 120}, "(tod(?) >= ? AND tod(?) <= ?)",
         P{off, std::int64_t{60}, off, std::int64_t{120}}},
        {"time one minute", 4, TimeOfDayValue{600, 600}, "(tod(?) >= ? AND tod(?) <= ?)",
         P{off, std::int64_t{600}, off, std::int64_t{600}}},
        {"time from", 4, TimeOfDayValue{1320, std::nullopt}, "(tod(?) >= ?)", P{off, std::int64_t{1320}}},
        {"time to", 4, TimeOfDayValue{std::nullopt, 0}, "(tod(?) <= ?)", P{off, std::int64_t{0}}},
    };
    WhereSwitches only_filters;
    only_filters.filters = true;
    only_filters.indexed_company = true;
    const std::string company = R"(t."company_id" = ? AND t."deleted_at" IS NULL)";
    for (const Case& c : cases) {
        const Sql where = where_clause(probe_request(c.filter, c.value), only_filters);
        EXPECT_EQ(where.text, c.text.empty() ? company : company + " AND " + c.text) << c.label;
        P expected{std::string("c1")};
        expected.insert(expected.end(), c.parameters.begin(), c.parameters.end());
        EXPECT_EQ(where.parameters, expected) << c.label;
        // A caller that leaves this filter out gets the company term alone.
        WhereSwitches without = only_filters;
        without.excluded_filter = kProbeFilters[c.filter].name;
        EXPECT_EQ(where_clause(probe_request(c.filter, c.value), without).text, company) << c.label;
    }
}

TEST(ListBuilderTest, ExpandLooksUpTheKeyAfterThePrefix) {
    const Sql empty_key = context_with(R"({"": "z", "p": "no"})").expand("{p:}");
    EXPECT_EQ(empty_key.parameters, (std::vector<sqlite::Value>{std::string("z")}));
    const Sql big = context_with(R"({"n": 18446744073709551615, "i": -3})").expand("{p:n} {p:i}");
    EXPECT_EQ(big.text, "? ?");
    EXPECT_EQ(big.parameters, (std::vector<sqlite::Value>{18446744073709551615.0, -3.0}));
}

TEST(ListBuilderTest, CountParametersFollowTheText) {
    struct Case {
        const char* request;
        std::vector<sqlite::Value> parameters;
    };
    const Case cases[] = {
        // No join: the company term alone.
        {R"({"list": "sales_orders", "want": {"totals": true}})", {std::string("c1")}},
        // The join's company comes before the WHERE clause's values, whose
        // scanned company term follows the view and filters.
        {R"({"list": "sales_orders", "want": {"totals": true}, "filters": {"payment": {"any": ["paid"]}}})",
         {std::string("c1"), std::string("paid"), std::string("c1")}},
        {R"({"list": "sales_orders", "view": "mine", "params": {"me": 4}, "filters": {"rep": {"any": ["Bo"]}}})",
         {4.0, 4.0, std::string("Bo"), std::string("c1")}},
    };
    for (const Case& c : cases) {
        const CountSql count = count_sql(request(c.request));
        EXPECT_EQ(count.statement.parameters, c.parameters) << c.request;
        EXPECT_EQ(std::count(count.statement.text.begin(), count.statement.text.end(), '?'),
                  static_cast<std::ptrdiff_t>(count.statement.parameters.size()))
            << c.request;
    }
}

TEST(ListBuilderTest, KeysetStatementsFaceTheSide) {
    const Context context = context_with("{}");
    KeysetAnchor anchor;
    anchor.from.push(" FROM x t");
    anchor.where.push("w = ").bind(std::string("w"));
    anchor.keys = {"k({off})", R"(t."id")"};
    anchor.context = &context;
    anchor.values = {sqlite::Value{}, std::string("id-1")};
    const sqlite::Value off = std::string("+0 minutes");
    struct Case {
        bool descending;
        int side;
        const char* comparison;
        const char* order;
    };
    const Case cases[] = {
        {false, 1, "<", "DESC"},  // previous of an ascending list: the greatest keys below
        {false, 0, ">", "ASC"},
        {true, 1, ">", "ASC"},
        {true, 0, "<", "DESC"},
    };
    for (const Case& c : cases) {
        anchor.descending = c.descending;
        const std::string condition = std::string(R"( AND (k(?), t."id") )") + c.comparison + " (?, ?)";
        const Sql keyset = anchor.condition(c.side);
        EXPECT_EQ(keyset.text, condition);
        EXPECT_EQ(keyset.parameters, (std::vector<sqlite::Value>{off, sqlite::Value{}, std::string("id-1")}));
        const Sql neighbour = anchor.neighbour(c.side);
        EXPECT_EQ(neighbour.text, std::string(R"(SELECT t."id" FROM x t WHERE w = ?)") + condition + " ORDER BY k(?) " +
                                      c.order + R"(, t."id" )" + c.order + " LIMIT 1");
        EXPECT_EQ(neighbour.parameters,
                  (std::vector<sqlite::Value>{std::string("w"), off, sqlite::Value{}, std::string("id-1"), off}));
        const Sql count = anchor.count(&keyset);
        EXPECT_EQ(count.text, "SELECT COUNT(*) FROM x t WHERE w = ?" + condition);
        EXPECT_EQ(count.parameters.size(), 4u);
    }
    EXPECT_EQ(anchor.count(nullptr).text, "SELECT COUNT(*) FROM x t WHERE w = ?");
    EXPECT_EQ(anchor.keys_row().text, R"(k(?), t."id")");
}

TEST_F(ListBuilderSqlTest, KeysetNeighboursSkipNullKeys) {
    struct Around {
        json previous;
        json next;
        std::int64_t position;
        std::int64_t count;
        bool operator==(const Around&) const = default;
    };
    const auto around = [&](const std::vector<std::string_view>& keys, bool descending, const std::string& id) {
        const Request r = request(R"({"list": "sales_orders"})");
        KeysetAnchor anchor;
        anchor.keys = keys;
        anchor.descending = descending;
        anchor.context = &r.context;
        anchor.where = where_clause(r, WhereSwitches::full_scope(false));
        const Sql row = anchor.keys_row();
        anchor.from = from_clause(r, {row.text, anchor.where.text});
        Sql find;
        find.push("SELECT ").append(row).append(anchor.from).push(" WHERE ").append(anchor.where);
        find.push(R"( AND t."id" = )").bind(id);
        anchor.values = run(db, find).at(0);
        const auto first = [&](const Sql& sql) {
            const auto rows = run(db, sql);
            return rows.empty() ? json() : to_json(rows[0][0]);
        };
        const Sql before = anchor.condition(1);
        return Around{first(anchor.neighbour(1)), first(anchor.neighbour(0)),
                      first(anchor.count(&before)).get<std::int64_t>() + 1,
                      first(anchor.count(nullptr)).get<std::int64_t>()};
    };
    const std::vector<std::string_view> by_number{R"(t."number")", R"(t."id")"};
    // Live rows of c1 by number: a, b, c.
    EXPECT_EQ(around(by_number, false, "a"), (Around{json(), "b", 1, 3}));
    EXPECT_EQ(around(by_number, false, "b"), (Around{"a", "c", 2, 3}));
    EXPECT_EQ(around(by_number, true, "a"), (Around{"b", json(), 3, 3}));
    EXPECT_EQ(around({"t.rowid"}, false, "c"), (Around{"b", json(), 3, 3}));

    // b's key is NULL: it sorts first, yet no row-value comparison with it is
    // true, so it is nobody's neighbour and has none itself.
    const std::vector<std::string_view> nulled{R"(NULLIF(t."customer", '50xxoff'))", R"(t."id")"};
    EXPECT_EQ(around(nulled, false, "a"), (Around{json(), "c", 1, 3}));
    EXPECT_EQ(around(nulled, false, "b"), (Around{json(), json(), 1, 3}));
}

}  // namespace
