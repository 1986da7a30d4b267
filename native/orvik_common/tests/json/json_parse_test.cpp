#include "orvik_common/json/json_parse.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvik_common::json {
namespace {

TEST(JsonParseTest, EveryRefusalIsOneParseErrorWithoutTheReadersTag) {
    struct Case {
        const char* text;
        const char* tag;
        const char* message_start;
    };
    const Case cases[] = {
        {"{", "[json.exception.parse_error.101] ", "parse error at line 1, column 2: "},
        {"", "[json.exception.parse_error.101] ", "parse error at line 1, column 1: "},
        {"[1,]", "[json.exception.parse_error.101] ", "parse error at line 1, column 4: "},
        {"1e999", "[json.exception.out_of_range.406] ", "number overflow parsing '1e999'"},
        {R"({"qty":-1e999})", "[json.exception.out_of_range.406] ", "number overflow parsing '-1e999'"},
        {"[\"\xff\"]", "[json.exception.parse_error.101] ", "parse error at line 1, column 3: "},
    };
    for (const auto& c : cases) {
        for (Keys keys : {Keys::LastWins, Keys::Unique}) {
            try {
                parse(c.text, keys);
                ADD_FAILURE() << c.text << " was read";
            } catch (const ParseError& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << c.text << ": " << message;
                EXPECT_EQ(e.tag(), c.tag) << c.text;
                EXPECT_EQ(e.reader_text(), e.tag() + message) << c.text;
            }
        }
    }
}

TEST(JsonParseTest, RepeatedKeysAreRefusedAtAnyDepthOnlyWhenKeysMustBeUnique) {
    struct Case {
        const char* text;
        const char* repeated;  // nullptr when the text reads
    };
    const Case cases[] = {
        {R"({"a":1,"b":2})", nullptr},
        {R"({"a":1,"a":2})", "a"},
        {R"([{"id":"x"},{"id":"y"}])", nullptr},
        {R"({"outer":{"k":1,"k":1}})", "k"},
        {R"({"k":{"k":1},"j":[{"k":2}]})", nullptr},
        {R"([{"x":1,"y":{"z":0},"x":3}])", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(parse(c.text)) << c.text;
        if (c.repeated == nullptr) {
            EXPECT_NO_THROW(parse(c.text, Keys::Unique)) << c.text;
            continue;
        }
        try {
            parse(c.text, Keys::Unique);
            ADD_FAILURE() << c.text << " was read";
        } catch (const RepeatedKey& e) {
            EXPECT_EQ(e.key(), c.repeated);
            EXPECT_EQ(std::string(e.what()), std::string("duplicate field `") + c.repeated + "`");
            EXPECT_EQ(e.tag(), "");
        }
    }
    EXPECT_EQ(parse(R"({"a":1,"a":2})"), nlohmann::json::parse(R"({"a":2})")) << "the last value wins";
    EXPECT_EQ(parse(R"({"b":[1,2.5,"t"],"a":null})", Keys::Unique),
              nlohmann::json::parse(R"({"a":null,"b":[1,2.5,"t"]})"));
}

}  // namespace
}  // namespace orvik_common::json
