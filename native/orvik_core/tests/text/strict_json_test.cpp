#include "orvik_core/text/strict_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvik_core::text {
namespace {

TEST(StrictJsonTest, RepeatedKeysAreRefusedAtAnyDepth) {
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
        if (c.repeated == nullptr) {
            EXPECT_NO_THROW(parse(c.text)) << c.text;
            continue;
        }
        try {
            parse(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const RepeatedKey& e) {
            EXPECT_EQ(e.key(), c.repeated);
            EXPECT_EQ(std::string(e.what()), std::string("duplicate field `") + c.repeated + "`");
        }
    }
    EXPECT_EQ(parse(R"({"b":[1,2.5,"t"],"a":null})"), nlohmann::json::parse(R"({"a":null,"b":[1,2.5,"t"]})"));
    EXPECT_THROW(parse("{"), nlohmann::json::parse_error);
    EXPECT_THROW(parse(""), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace orvik_core::text
