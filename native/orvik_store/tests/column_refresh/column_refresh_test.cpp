#include "orvik_store/column_refresh/column_refresh.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "column_refresh/refreshed_columns.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using nlohmann::json;
using orvik_store::sqlite::Connection;
namespace column_refresh = orvik_store::column_refresh;
using Names = std::vector<std::string>;

orvik_common::time::Instant at(const char* text) {
    auto instant = orvik_common::time::parse_rfc3339(text);
    EXPECT_TRUE(instant.has_value()) << text;
    return instant.value_or(orvik_common::time::Instant{});
}

struct Row {
    long long attempts = -1;
    std::string next_attempt_at = "<no row>";
};

Row row_of(Connection& db, const std::string& table) {
    auto statement = db.prepare(
        "SELECT attempts, coalesce(next_attempt_at, 'NULL') FROM sync_column_refresh WHERE "
        "table_name = ?1");
    statement.bind(1, table);
    Row row;
    if (statement.step()) row = {statement.column_int(0), statement.column_text(1)};
    return row;
}

class ColumnRefresh : public ::testing::Test {
  protected:
    Connection db = Connection::open(":memory:");
};

TEST_F(ColumnRefresh, RequestingTwiceKeepsOneDueRow) {
    column_refresh::request(db, Names{"customers", "customers"});
    EXPECT_EQ(db.query_int("SELECT count(*) FROM sync_column_refresh"), 1);
    Row row = row_of(db, "customers");
    EXPECT_EQ(row.attempts, 0);
    EXPECT_EQ(row.next_attempt_at, "NULL");
    EXPECT_EQ(column_refresh::due(db, "2000-01-01T00:00:00.000Z"), Names{"customers"});
    EXPECT_EQ(column_refresh::pending(db), Names{"customers"});
}

TEST_F(ColumnRefresh, RequestKeepsTheStateOfAWaitingTable) {
    column_refresh::request(db, "suppliers");
    column_refresh::failed(db, "suppliers", at("2026-05-01T10:00:00.000Z"));
    column_refresh::request(db, Names{"suppliers", "customers"});
    EXPECT_EQ(row_of(db, "suppliers").attempts, 1);
    EXPECT_EQ(column_refresh::pending(db), (Names{"customers", "suppliers"}));
}

TEST_F(ColumnRefresh, FailuresBackOffAndStayDueLater) {
    column_refresh::request(db, "customers");
    column_refresh::failed(db, "customers", at("2026-05-01T10:00:00.000Z"));
    EXPECT_EQ(row_of(db, "customers").attempts, 1);
    EXPECT_EQ(row_of(db, "customers").next_attempt_at, "2026-05-01T10:02:00.000Z");
    EXPECT_TRUE(column_refresh::due(db, "2026-05-01T10:01:59.999Z").empty());
    EXPECT_EQ(column_refresh::due(db, "2026-05-01T10:02:00.000Z"), Names{"customers"});

    column_refresh::failed(db, "customers", at("2026-05-01T10:02:00.000Z"));
    EXPECT_EQ(row_of(db, "customers").attempts, 2);
    EXPECT_EQ(row_of(db, "customers").next_attempt_at, "2026-05-01T10:06:00.000Z");

    db.exec("UPDATE sync_column_refresh SET attempts = 8");
    column_refresh::failed(db, "customers", at("2026-05-01T12:00:00.000Z"));
    EXPECT_EQ(row_of(db, "customers").attempts, 9);
    EXPECT_EQ(row_of(db, "customers").next_attempt_at, "2026-05-01T18:00:00.000Z");
}

TEST(ColumnRefreshDelay, DelayTable) {
    const std::pair<long long, int> cases[] = {{-3, 2},  {0, 2},   {1, 4},   {2, 8},    {3, 16},   {4, 32},    {5, 64},
                                               {6, 128}, {7, 256}, {8, 360}, {10, 360}, {11, 360}, {1000, 360}};
    for (auto [previous, minutes] : cases) {
        EXPECT_EQ(column_refresh::retry_delay_minutes(previous), minutes) << previous;
    }
}

TEST_F(ColumnRefresh, FailedForATableNeverRequestedChangesNothing) {
    EXPECT_NO_THROW(column_refresh::failed(db, "products", at("2026-05-01T10:00:00.000Z")));
    EXPECT_EQ(db.query_int("SELECT count(*) FROM sync_column_refresh"), 0);
}

TEST_F(ColumnRefresh, DueBeforeEveryScheduledTimeIsEmpty) {
    column_refresh::request(db, Names{"customers", "suppliers"});
    column_refresh::failed(db, "customers", at("2026-05-01T10:00:00.000Z"));
    column_refresh::failed(db, "suppliers", at("2026-05-01T11:00:00.000Z"));
    EXPECT_TRUE(column_refresh::due(db, "2026-05-01T09:00:00.000Z").empty());
    EXPECT_EQ(column_refresh::due(db, "2026-05-01T11:02:00.000Z"), (Names{"customers", "suppliers"}));
}

TEST_F(ColumnRefresh, DoneRemovesTables) {
    column_refresh::request(db, Names{"customers", "suppliers", "stock_movements"});
    column_refresh::done(db, Names{});
    EXPECT_EQ(column_refresh::pending(db).size(), 3u);
    column_refresh::done(db, Names{"customers", "stock_movements", "products"});
    EXPECT_EQ(column_refresh::pending(db), Names{"suppliers"});
}

TEST_F(ColumnRefresh, OldSideTableGainsItsColumnsAndKeepsRows) {
    db.exec(
        "CREATE TABLE sync_column_refresh(table_name TEXT PRIMARY KEY NOT NULL);"
        "INSERT INTO sync_column_refresh VALUES ('customers')");
    column_refresh::create_table(db);
    Row row = row_of(db, "customers");
    EXPECT_EQ(row.attempts, 0);
    EXPECT_EQ(row.next_attempt_at, "NULL");
    EXPECT_EQ(column_refresh::due(db, "2026-01-01T00:00:00.000Z"), Names{"customers"});
    column_refresh::create_table(db);  // a second run finds both columns
    EXPECT_EQ(db.query_int("SELECT count(*) FROM pragma_table_info('sync_column_refresh')"), 3);
}

TEST_F(ColumnRefresh, CustomersPayloadLosesOnlyDefaults) {
    const json payload = {
        {"id", "k1"},  {"name", "Amani"}, {"payment_terms_days", nullptr}, {"default_discount_percent", 0},
        {"tin", "  "}, {"vrn", "40-123"}};
    json unchanged = payload;
    column_refresh::omit_unrefreshed_defaults(db, "customers", unchanged);
    EXPECT_EQ(unchanged, payload);

    column_refresh::request(db, "customers");
    json stripped = payload;
    column_refresh::omit_unrefreshed_defaults(db, "customers", stripped);
    EXPECT_EQ(stripped, (json{{"id", "k1"}, {"name", "Amani"}, {"vrn", "40-123"}}));

    json real = {{"payment_terms_days", 30}, {"default_discount_percent", 2.5}};
    column_refresh::omit_unrefreshed_defaults(db, "customers", real);
    EXPECT_EQ(real, (json{{"payment_terms_days", 30}, {"default_discount_percent", 2.5}}));
}

TEST_F(ColumnRefresh, StockMovementMetadataDefaults) {
    column_refresh::request(db, "stock_movements");
    const json defaults[] = {nullptr, json::object(), "{}", "  null ", "", " "};
    for (const auto& value : defaults) {
        json payload = {{"id", "m1"}, {"source_metadata", value}};
        column_refresh::omit_unrefreshed_defaults(db, "stock_movements", payload);
        EXPECT_EQ(payload, (json{{"id", "m1"}})) << value.dump();
    }
    const json kept[] = {json::array(), json{{"a", 1}}, "{\"a\":1}", 0, false};
    for (const auto& value : kept) {
        json payload = {{"id", "m1"}, {"source_metadata", value}};
        column_refresh::omit_unrefreshed_defaults(db, "stock_movements", payload);
        EXPECT_TRUE(payload.contains("source_metadata")) << value.dump();
    }
}

TEST_F(ColumnRefresh, OtherTablesAreNeverChanged) {
    column_refresh::request(db, Names{"products", "customers"});
    json payload = {{"tin", ""}, {"payment_terms_days", nullptr}};
    column_refresh::omit_unrefreshed_defaults(db, "products", payload);
    EXPECT_EQ(payload.size(), 2u);
    // A waiting table other than the payload's leaves it alone too.
    json supplier = {{"payment_terms_days", nullptr}};
    column_refresh::omit_unrefreshed_defaults(db, "suppliers", supplier);
    EXPECT_EQ(supplier.size(), 1u);
}

TEST(RefreshedColumns, EveryColumnWithItsRule) {
    using Rule = column_refresh::DefaultRule;
    struct Expected {
        const char* table;
        const char* column;
        Rule rule;
    };
    const Expected expected[] = {
        {"stock_movements", "reason_code", Rule::Blank},
        {"stock_movements", "occurred_at", Rule::None},
        {"stock_movements", "quantity_before", Rule::None},
        {"stock_movements", "quantity_after", Rule::None},
        {"stock_movements", "source_system", Rule::Blank},
        {"stock_movements", "source_id", Rule::Blank},
        {"stock_movements", "source_metadata", Rule::EmptyMetadata},
        {"customers", "payment_terms_days", Rule::None},
        {"customers", "default_discount_percent", Rule::Zero},
        {"customers", "tin", Rule::Blank},
        {"customers", "vrn", Rule::Blank},
        {"suppliers", "payment_terms_days", Rule::None},
    };
    const auto columns = column_refresh::refreshed_columns();
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].table, expected[i].table) << i;
        EXPECT_EQ(columns[i].column, expected[i].column) << i;
        EXPECT_EQ(columns[i].rule, expected[i].rule) << expected[i].column;
    }
}

TEST_F(ColumnRefresh, StockMovementPayloadLosesOnlyItsDefaults) {
    column_refresh::request(db, "stock_movements");
    json payload = {{"id", "m1"},           {"reason_code", " "},        {"occurred_at", nullptr},
                    {"quantity_before", 0}, {"quantity_after", nullptr}, {"source_system", ""},
                    {"source_id", "s-9"},   {"source_metadata", "{}"},   {"tin", ""}};
    column_refresh::omit_unrefreshed_defaults(db, "stock_movements", payload);
    EXPECT_EQ(payload, (json{{"id", "m1"}, {"quantity_before", 0}, {"source_id", "s-9"}, {"tin", ""}}));
}

TEST_F(ColumnRefresh, RequestAndDoneStopAtTheFailingTable) {
    column_refresh::create_table(db);
    db.exec(
        "CREATE TRIGGER refuse_bad_insert BEFORE INSERT ON sync_column_refresh WHEN NEW.table_name = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_bad_delete BEFORE DELETE ON sync_column_refresh WHEN OLD.table_name = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(column_refresh::request(db, Names{"customers", "bad", "suppliers"}), orvik_store::store::StoreError);
    EXPECT_EQ(column_refresh::pending(db), Names{"customers"});

    db.exec("DROP TRIGGER refuse_bad_insert");
    column_refresh::request(db, Names{"bad", "suppliers"});
    EXPECT_THROW(column_refresh::done(db, Names{"customers", "bad", "suppliers"}), orvik_store::store::StoreError);
    EXPECT_EQ(column_refresh::pending(db), (Names{"bad", "suppliers"}));
}

TEST_F(ColumnRefresh, UnreadableWaitingListFailsAndLeavesThePayload) {
    db.exec(
        "CREATE TABLE waiting_source(table_name TEXT);"
        "CREATE VIEW sync_column_refresh AS SELECT table_name, 0 AS attempts, NULL AS next_attempt_at "
        "FROM waiting_source;"
        "DROP TABLE waiting_source;");
    const json payload = {{"id", "k1"}, {"tin", ""}};
    json sent = payload;
    EXPECT_THROW(column_refresh::omit_unrefreshed_defaults(db, "customers", sent), orvik_store::store::StoreError);
    EXPECT_EQ(sent, payload);
    // Tables outside the list never read it.
    EXPECT_NO_THROW(column_refresh::omit_unrefreshed_defaults(db, "products", sent));
}

using RefreshRule = column_refresh::DefaultRule;

struct DefaultRuleCase {
    const char* name;  // after the rule, names the test
    RefreshRule rule;
    json value;
    bool is_default;
};

std::string default_rule_case_name(const DefaultRuleCase& c) {
    const char* rule = "";
    switch (c.rule) {
        case RefreshRule::None:
            rule = "None";
            break;
        case RefreshRule::Zero:
            rule = "Zero";
            break;
        case RefreshRule::Blank:
            rule = "Blank";
            break;
        case RefreshRule::EmptyMetadata:
            rule = "EmptyMetadata";
            break;
    }
    return std::string(rule) + "_" + c.name;
}

void PrintTo(const DefaultRuleCase& c, std::ostream* os) { *os << default_rule_case_name(c) << " " << c.value.dump(); }

std::vector<DefaultRuleCase> default_rule_cases() {
    using Rule = RefreshRule;
    return {
        {"null", Rule::None, nullptr, true},
        {"zero", Rule::None, 0, false},
        {"empty_text", Rule::None, "", false},
        {"null", Rule::Zero, nullptr, true},
        {"zero", Rule::Zero, 0, true},
        {"real_zero", Rule::Zero, 0.0, true},
        {"negative_zero", Rule::Zero, -0.0, true},
        {"unsigned_zero", Rule::Zero, 0u, true},
        {"half", Rule::Zero, 0.5, false},
        {"zero_text", Rule::Zero, "0", false},
        {"false", Rule::Zero, false, false},
        {"null", Rule::Blank, nullptr, true},
        {"empty_text", Rule::Blank, "", true},
        {"whitespace", Rule::Blank, " \t\n", true},
        {"letter", Rule::Blank, "x", false},
        {"zero", Rule::Blank, 0, false},
        {"empty_array", Rule::Blank, json::array(), false},
        {"null", Rule::EmptyMetadata, nullptr, true},
        {"empty_object", Rule::EmptyMetadata, json::object(), true},
        {"padded_object_text", Rule::EmptyMetadata, " {} ", true},
        {"null_text", Rule::EmptyMetadata, "null", true},
        {"empty_text", Rule::EmptyMetadata, "", true},
        {"empty_array", Rule::EmptyMetadata, json::array(), false},
        {"array_text", Rule::EmptyMetadata, "[]", false},
        {"true", Rule::EmptyMetadata, true, false},
    };
}

class RefreshedColumnsDefaultRule : public ::testing::TestWithParam<DefaultRuleCase> {};

TEST_P(RefreshedColumnsDefaultRule, IsDefault) {
    const auto& c = GetParam();
    EXPECT_EQ(column_refresh::is_default(c.rule, c.value), c.is_default)
        << static_cast<int>(c.rule) << " " << c.value.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefreshedColumnsDefaultRule, ::testing::ValuesIn(default_rule_cases()),
                         [](const ::testing::TestParamInfo<DefaultRuleCase>& info) {
                             return default_rule_case_name(info.param);
                         });

TEST(RefreshedColumns, ListOrderAndTables) {
    auto columns = column_refresh::refreshed_columns();
    ASSERT_EQ(columns.size(), 12u);
    EXPECT_EQ(columns.front().column, "reason_code");
    EXPECT_EQ(columns.back().table, "suppliers");
}

}  // namespace
