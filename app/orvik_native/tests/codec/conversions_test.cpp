#include "orvik_native/codec/conversions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using nlohmann::json;
using orvik_native::codec::DecodeError;
using orvik_native::codec::FieldName;
using orvik_native::codec::readBool;
using orvik_native::codec::readInt;
using orvik_native::codec::RowReader;

constexpr FieldName kConversionsField{"sales_orders", "version"};

// What one reader makes of one JSON value: the value, or the error's text.
using ConversionsOutcome = std::variant<std::int64_t, double, bool, std::string>;

struct ConversionsCase {
    const char* label;
    json value;
    // Empty optional: the read must fail.
    std::optional<ConversionsOutcome> expected;
};

template <class Read>
void conversions_check(const std::vector<ConversionsCase>& cases, Read read) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.expected) {
            try {
                read(c.value);
                ADD_FAILURE() << "read " << c.value.dump() << " without an error";
            } catch (const DecodeError& e) {
                EXPECT_EQ(e.field(), "sales_orders.version");
                EXPECT_EQ(std::string(e.what()).rfind("sales_orders.version must be ", 0), 0u) << e.what();
            }
            continue;
        }
        ConversionsOutcome got = read(c.value);
        EXPECT_EQ(got, *c.expected) << c.value.dump();
    }
}

TEST(ConversionsTest, IntegersTruncateRealsAndRefuseEverythingElse) {
    std::vector<ConversionsCase> cases{
        {"integer", json(3), std::int64_t{3}},
        {"negative integer", json(-7), std::int64_t{-7}},
        {"real written for an integer", json(3.0), std::int64_t{3}},
        {"real truncated", json(2.9), std::int64_t{2}},
        {"negative real truncated toward zero", json(-2.9), std::int64_t{-2}},
        {"unsigned", json(std::uint64_t{42}), std::int64_t{42}},
        {"largest int64", json(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max()},
        {"smallest int64", json(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min()},
        {"unsigned past int64", json(std::numeric_limits<std::uint64_t>::max()), std::nullopt},
        {"real past int64", json(9.3e18), std::nullopt},
        {"real far below int64", json(-1e300), std::nullopt},
        {"NaN", json(std::nan("")), std::nullopt},
        {"numeric text", json("3"), std::nullopt},
        {"boolean", json(true), std::nullopt},
        {"null", json(nullptr), std::nullopt},
        {"array", json::array({1}), std::nullopt},
        {"object", json::object({{"v", 1}}), std::nullopt},
    };
    conversions_check(cases, [](const json& v) { return ConversionsOutcome(readInt(v, kConversionsField)); });
}

TEST(ConversionsTest, RealsTakeEveryNumberAndRefuseEverythingElse) {
    std::vector<ConversionsCase> cases{
        {"real", json(2.5), 2.5},
        {"integer becomes the equal real", json(5), 5.0},
        {"negative zero kept", json(-0.0), -0.0},
        {"unsigned", json(std::uint64_t{1} << 63), 9223372036854775808.0},
        {"numeric text", json("5"), std::nullopt},
        {"boolean", json(false), std::nullopt},
        {"null", json(nullptr), std::nullopt},
        {"array", json::array(), std::nullopt},
        {"object", json::object(), std::nullopt},
    };
    conversions_check(cases, [](const json& v) { return ConversionsOutcome(readDouble(v, kConversionsField)); });
    EXPECT_TRUE(std::signbit(readDouble(json(-0.0), kConversionsField)));
}

TEST(ConversionsTest, BooleansTakeBooleansAndNumbersNotTexts) {
    std::vector<ConversionsCase> cases{
        {"true", json(true), true},
        {"false", json(false), false},
        {"one", json(1), true},
        {"zero", json(0), false},
        {"real zero", json(0.0), false},
        {"negative zero", json(-0.0), false},
        {"minus one", json(-1), true},
        {"half", json(0.5), true},
        {"unsigned", json(std::uint64_t{7}), true},
        {"text true", json("true"), std::nullopt},
        {"text 1", json("1"), std::nullopt},
        {"null", json(nullptr), std::nullopt},
        {"array", json::array({true}), std::nullopt},
        {"object", json::object(), std::nullopt},
    };
    conversions_check(cases, [](const json& v) { return ConversionsOutcome(readBool(v, kConversionsField)); });
}

TEST(ConversionsTest, TextsAreTakenUnchangedAndNeverConverted) {
    std::vector<ConversionsCase> cases{
        {"text", json("  A b "), std::string("  A b ")},
        {"empty text", json(""), std::string("")},
        {"number", json(5), std::nullopt},
        {"boolean", json(true), std::nullopt},
        {"null", json(nullptr), std::nullopt},
        {"array", json::array({"a"}), std::nullopt},
        {"object", json::object({{"a", "b"}}), std::nullopt},
    };
    conversions_check(cases, [](const json& v) { return ConversionsOutcome(readText(v, kConversionsField)); });
}

TEST(ConversionsTest, NullableReadersGiveNothingForNullAndOtherwiseFollowTheirKind) {
    EXPECT_EQ(readIntOrNull(json(nullptr), kConversionsField), std::nullopt);
    EXPECT_EQ(readIntOrNull(json(-3.9), kConversionsField), -3);
    EXPECT_THROW(readIntOrNull(json("3"), kConversionsField), DecodeError);
    EXPECT_EQ(readDoubleOrNull(json(nullptr), kConversionsField), std::nullopt);
    EXPECT_EQ(readDoubleOrNull(json(4), kConversionsField), 4.0);
    EXPECT_THROW(readDoubleOrNull(json(true), kConversionsField), DecodeError);
    EXPECT_EQ(readBoolOrNull(json(nullptr), kConversionsField), std::nullopt);
    EXPECT_EQ(readBoolOrNull(json(0), kConversionsField), false);
    EXPECT_THROW(readBoolOrNull(json("false"), kConversionsField), DecodeError);
    EXPECT_EQ(readTextOrNull(json(nullptr), kConversionsField), std::nullopt);
    EXPECT_EQ(readTextOrNull(json(""), kConversionsField), std::string());
    EXPECT_THROW(readTextOrNull(json(0), kConversionsField), DecodeError);
}

TEST(ConversionsTest, ErrorTextNamesTheFieldAndWhatWasFound) {
    try {
        readInt(json("3"), kConversionsField);
        FAIL() << "a numeric text was read as an integer";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "sales_orders.version must be a number, but it is a text");
    }
    try {
        readBool(json::array(), {"products", "is_active"});
        FAIL() << "an array was read as a boolean";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "products.is_active must be a boolean or a number, but it is an array");
        EXPECT_EQ(e.field(), "products.is_active");
    }
}

TEST(ConversionsTest, RowReaderTreatsMissingAsNullAndAppliesDefaultsOnlyThen) {
    json row = {{"unit_factor", 0}, {"price_overridden", nullptr}, {"name", "Tea"}};
    RowReader reader(row, "sales_order_lines");
    EXPECT_EQ(reader.real("unit_factor", 1.0), 0.0);  // a present value is never replaced
    EXPECT_EQ(reader.boolean("price_overridden", false), false);
    EXPECT_EQ(reader.boolean("missing_flag", true), true);
    EXPECT_EQ(reader.text("reason_code", ""), "");
    EXPECT_EQ(reader.integer("sort_order", 4), 4);
    EXPECT_EQ(reader.textOrNull("absent"), std::nullopt);
    EXPECT_TRUE(reader.at("absent").is_null());
    try {
        reader.integer("line_number");
        FAIL() << "a missing required key was read";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.field(), "sales_order_lines.line_number");
    }
    EXPECT_THROW(reader.text("unit_factor", "x"), DecodeError);  // present, wrong type: no default
}

TEST(ConversionsTest, RowReaderRefusesARowThatIsNotAnObject) {
    for (const json& row : {json::array(), json("row"), json(nullptr), json(1)}) {
        try {
            RowReader reader(row, "customers");
            ADD_FAILURE() << row.dump() << " was taken as a row";
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.field(), "customers");
            EXPECT_NE(std::string(e.what()).find("customers must be an object"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
