#include "orvik_common/json/json_writer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orvik_common::json::NumberStyle;
using orvik_common::json::write_json;

TEST(JsonWriter, NestedObjectsAndArraysAreCompactWithSortedKeys) {
    const json value = json::parse(R"({
        "b": [1, 2.5, {"z": null, "a": true}, [], {}],
        "a": {"y": "x", "x": [false]}
    })");
    EXPECT_EQ(write_json(value), R"({"a":{"x":[false],"y":"x"},"b":[1,2.5,{"a":true,"z":null},[],{}]})");
    EXPECT_EQ(write_json(value, NumberStyle::EcmaScript),
              R"({"a":{"x":[false],"y":"x"},"b":[1,2.5,{"a":true,"z":null},[],{}]})");
}

TEST(JsonWriter, KeysFollowByteOrder) {
    json value = json::object();
    for (const char* key : {"\xC3\xA9", "a", "B", "", "aa", "b", "Z", "_", "1"}) value[key] = 0;
    // Upper case before lower case, UTF-8 after ASCII, a prefix before its extensions.
    EXPECT_EQ(write_json(value), R"({"":0,"1":0,"B":0,"Z":0,"_":0,"a":0,"aa":0,"b":0,"é":0})");
}

TEST(JsonWriter, KeysWithNulAndHighBytesFollowByteOrder) {
    // Whole keys compare as unsigned bytes: a NUL inside a key does not end
    // it, and 0x80 and above sort after 0x7F.
    json value = json::object();
    for (const std::string& key : {std::string("a\0b", 3), std::string("a"), std::string("aa"), std::string("\x7f"),
                                   std::string("\x80"), std::string("\0", 1)}) {
        value[key] = 0;
    }
    EXPECT_EQ(write_json(value), "{\"\\u0000\":0,\"a\":0,\"a\\u0000b\":0,\"aa\":0,\"\x7f\":0,\"\x80\":0}");
}

struct JsonNumberCase {
    const char* name;  // after the number's kind, names the test
    json value;
    const char* core;
    const char* ecma;
};

std::string json_number_case_name(const JsonNumberCase& c) {
    const char* kind = c.value.is_number_float() ? "real" : c.value.is_number_unsigned() ? "unsigned" : "integer";
    return std::string(kind) + "_" + c.name;
}

void PrintTo(const JsonNumberCase& c, std::ostream* os) { *os << json_number_case_name(c) << " " << c.core; }

std::vector<JsonNumberCase> json_number_cases() {
    const double two_53 = 9007199254740992.0;
    return {
        {"one", json(1), "1", "1"},
        {"one", json(1.0), "1.0", "1"},
        {"minus_twelve", json(-12.0), "-12.0", "-12"},
        {"zero", json(0.0), "0.0", "0"},
        {"negative_zero", json(-0.0), "-0.0", "0"},
        {"one_and_a_half", json(1.5), "1.5", "1.5"},
        {"point_one_plus_point_two", json(0.1 + 0.2), "0.30000000000000004", "0.30000000000000004"},
        {"1e21", json(1e21), "1e21", "1e+21"},
        {"1e20", json(1e20), "1e20", "100000000000000000000"},
        {"1e16", json(1e16), "1e16", "10000000000000000"},
        {"1e15", json(1e15), "1000000000000000.0", "1000000000000000"},
        {"1e_minus7", json(1e-7), "1e-7", "1e-7"},
        {"1_5e_minus7", json(1.5e-7), "1.5e-7", "1.5e-7"},
        {"1e_minus6", json(1e-6), "1e-6", "0.000001"},
        {"1e_minus5", json(1e-5), "0.00001", "0.00001"},
        {"minus_2_5e30", json(-2.5e30), "-2.5e30", "-2.5e+30"},
        {"two_pow_53", json(two_53), "9007199254740992.0", "9007199254740992"},
        {"two_pow_60", json(std::ldexp(1.0, 60)), "1.152921504606847e18", "1152921504606846976"},
        {"two_pow_53_plus_one", json(std::int64_t{9007199254740993}), "9007199254740993", "9007199254740993"},
        {"int64_min", json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808", "-9223372036854775808"},
        {"int64_max", json(std::numeric_limits<std::int64_t>::max()), "9223372036854775807", "9223372036854775807"},
        {"uint64_max", json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615", "18446744073709551615"},
        {"nan", json(std::numeric_limits<double>::quiet_NaN()), "null", "null"},
        {"infinity", json(std::numeric_limits<double>::infinity()), "null", "null"},
        {"minus_infinity", json(-std::numeric_limits<double>::infinity()), "null", "null"},
        {"smallest_subnormal", json(5e-324), "5e-324", "5e-324"},
        {"largest_finite", json(1.7976931348623157e308), "1.7976931348623157e308", "1.7976931348623157e+308"},
    };
}

class JsonWriterNumbers : public ::testing::TestWithParam<JsonNumberCase> {};

TEST_P(JsonWriterNumbers, ByStyle) {
    const auto& c = GetParam();
    SCOPED_TRACE(c.core);
    EXPECT_EQ(write_json(c.value), c.core);
    EXPECT_EQ(write_json(c.value, NumberStyle::EcmaScript), c.ecma);
    // Inside containers too.
    EXPECT_EQ(write_json(json{{"n", json::array({c.value})}}), std::string("{\"n\":[") + c.core + "]}");
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonWriterNumbers, ::testing::ValuesIn(json_number_cases()),
                         [](const ::testing::TestParamInfo<JsonNumberCase>& info) {
                             return json_number_case_name(info.param);
                         });

TEST(JsonWriter, ParsedNumbersKeepTheirKind) {
    // "12.0" reads as a real and "12" as an integer; the writer keeps them apart.
    EXPECT_EQ(write_json(json::parse(R"([12.0,12,-0,1e2,18446744073709551615])")),
              "[12.0,12,0,100.0,18446744073709551615]");
}

TEST(JsonWriter, StringEscapes) {
    struct Case {
        std::string text;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"plain", R"("plain")"},
        {"quote \" backslash \\", R"("quote \" backslash \\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x0b\x1b", R"("\u000b\u001b")"},
        {"a/b", R"("a/b")"},
        {"\x7f", "\"\x7f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"\xE2\x80\xA8", "\"\xE2\x80\xA8\""},  // U+2028 stays raw
        {"bad \xFF\xC3", "\"bad \xFF\xC3\""},  // bytes that are not UTF-8 are kept, not dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(write_json(json(c.text)), c.written);
        EXPECT_EQ(orvik_common::json::json_string(c.text), c.written);
        // Keys are escaped the same way.
        EXPECT_EQ(write_json(json{{c.text, 1}}), std::string("{") + c.written + ":1}");
    }
}

TEST(JsonWriter, AgreesWithLibraryDumpWithoutReals) {
    // Without reals the text is the library's own compact dump.
    const std::vector<std::string> documents = {
        R"({"z":[1,-2,{"q":"\u0001\n/é"}],"A":null,"a":true,"é":"x"})",
        R"([[],{},"",0,-9223372036854775808,18446744073709551615])",
        R"("text")",
        R"(null)",
        R"({"nested":{"deeper":{"deepest":[false,true]}}})",
    };
    for (const auto& text : documents) {
        SCOPED_TRACE(text);
        const json value = json::parse(text);
        EXPECT_EQ(write_json(value), value.dump());
    }
}

TEST(JsonWriter, AppendJsonAddsToExistingText) {
    std::string out = "x=";
    orvik_common::json::append_json(out, json{{"b", 2.0}, {"a", 1}});
    EXPECT_EQ(out, R"(x={"a":1,"b":2.0})");
}

}  // namespace
