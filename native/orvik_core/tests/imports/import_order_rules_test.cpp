#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/imports/import_sales_orders.hpp"

namespace orvik_core::imports {
namespace {

constexpr double kOrderRulesInf = std::numeric_limits<double>::infinity();

TEST(ImportOrderRulesTest, FloatTextAlwaysShowsItIsNotAnInteger) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100.0, "100.0"},
        {1e-7, "1e-7"},
        {kOrderRulesInf, "Infinity"},
        {-kOrderRulesInf, "-Infinity"},
        {5.0, "5.0"},
        {-3.0, "-3.0"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {-0.0, "0.0"},
        {std::nan(""), "NaN"},
        {123456789.0, "123456789.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(float_to_text(c.value), c.text) << c.text;
}

TEST(ImportOrderRulesTest, TypedNumbersPrintByTheirKind) {
    const struct {
        TypedNumber number;
        const char* text;
    } cases[] = {
        {{-7.0, true}, "-7"},
        {{-7.0, false}, "-7.0"},
        {{5.0, true}, "5"},
        {{5.0, false}, "5.0"},
        {{2.5, true}, "2"},
        {{-2.9, true}, "-2"},
        {{std::nan(""), true}, "0"},
        {{1e300, true}, "9223372036854775807"},
        {{-kOrderRulesInf, true}, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.number.to_text(), c.text) << c.text;
}

TEST(ImportOrderRulesTest, PlainWritesWholeNumbersWithoutFraction) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-2.0, "-2"},
        {4.0, "4"},
        {2.5, "2.5"},
        {std::nan(""), "NaN"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {kOrderRulesInf, "9223372036854775807"},
        {-kOrderRulesInf, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain(c.value), c.text) << c.text;
}

TEST(ImportOrderRulesTest, CellsReadWithTheirDefault) {
    const struct {
        const char* cell;
        TypedNumber fallback;
        double value;
        bool is_integer;
        bool read;
    } cases[] = {
        {"   ", {1.0, true}, 1.0, true, true},          {"", {0.0, false}, 0.0, false, true},
        {"abc", {1.0, true}, 0.0, false, false},        {"12", {1.0, true}, 12.0, false, true},
        {"1,250.50", {1.0, true}, 1250.5, false, true}, {"(3)", {1.0, true}, -3.0, false, true},
    };
    for (const auto& c : cases) {
        const CellNumber got = parse_cell(c.cell, c.fallback);
        EXPECT_EQ(got.number.value, c.value) << c.cell;
        EXPECT_EQ(got.number.is_integer, c.is_integer) << c.cell;
        EXPECT_EQ(got.read, c.read) << c.cell;
    }
}

TEST(ImportOrderRulesTest, PlaceholderIdsIgnoreCaseAndSurroundingSpace) {
    EXPECT_EQ(new_customer_placeholder_id("ACME LTD "), "new:acme ltd");
    EXPECT_EQ(new_customer_placeholder_id("acme ltd"), "new:acme ltd");
    EXPECT_EQ(natural_key("\u00a0\u00c4RGER GmbH\u3000"), "\u00e4rger gmbh");
    // The byte-order mark is no white space here and stays.
    EXPECT_EQ(natural_key("\ufeffX"), "\ufeffx");
    EXPECT_EQ(natural_key(" \t "), "");
}

TEST(ImportOrderRulesTest, DateCellsReadOrReportOnTheirRow) {
    std::vector<ImportIssue> issues;
    EXPECT_EQ(read_import_date_field("date", issues, "", 4), std::nullopt);
    EXPECT_EQ(read_import_date_field("date", issues, " \n ", 4), std::nullopt);
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(read_import_date_field("date", issues, "31-Oct-24 12:50:43 PM", 4), "2024-10-31");
    EXPECT_EQ(read_import_date_field("date", issues, " 2024-02-29 ", 4), "2024-02-29");
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(read_import_date_field("dueDate", issues, "someday", 7), std::nullopt);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].row, 7u);
    EXPECT_EQ(issues[0].field, "dueDate");
    EXPECT_EQ(issues[0].severity, "error");
    EXPECT_EQ(issues[0].message, "Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.");
}

TEST(ImportOrderRulesTest, CreatedRecordsWriteANullSkuForCustomers) {
    EXPECT_EQ(ImportCreatedRecord({"Acme", std::nullopt}).to_json(),
              nlohmann::json::parse(R"({"name":"Acme","sku":null})"));
    EXPECT_EQ(ImportCreatedRecord({"Thing", "T-1"}).to_json(),
              nlohmann::json::parse(R"({"name":"Thing","sku":"T-1"})"));
}

TEST(ImportOrderRulesTest, ReferenceNumbersKeepTheirKindFromJson) {
    const struct {
        const char* json;
        double value;
        bool is_integer;
    } cases[] = {
        {"5", 5.0, true},      {"-7", -7.0, true},
        {"5.0", 5.0, false},   {"1e2", 100.0, false},
        {"\"5\"", 0.0, false}, {"null", 0.0, false},
        {"true", 0.0, false},  {"9223372036854775808", 9223372036854775808.0, false},
    };
    for (const auto& c : cases) {
        const TypedNumber got = TypedNumber::from_json(nlohmann::json::parse(c.json));
        EXPECT_EQ(got.value, c.value) << c.json;
        EXPECT_EQ(got.is_integer, c.is_integer) << c.json;
    }
    const ImportProduct product = ImportProduct::from_json(
        nlohmann::json::parse(R"({"id":7,"sku":"A-1","name":null,"unitPrice":5,"unitCost":2.5})"));
    EXPECT_EQ(product.id, "");
    EXPECT_EQ(product.sku, "A-1");
    EXPECT_EQ(product.name, "");
    EXPECT_EQ(product.unit_price.to_text(), "5");
    EXPECT_EQ(product.unit_cost.to_text(), "2.5");
    EXPECT_EQ(ImportProduct::from_json(nlohmann::json::parse("[1]")).unit_price.to_text(), "0.0");
}

}  // namespace
}  // namespace orvik_core::imports
