#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_equality.hpp"

TEST(JsonEquality, IntegersAndRealsDiffer) {
    using nlohmann::json;
    struct Case {
        json a;
        json b;
        bool same;
    };
    const Case cases[] = {
        {json(1), json(1.0), false},
        {json::parse("1"), json(1), true},  // parsed unsigned, built signed
        {json::parse(R"({"v":1,"k":"x"})"), json{{"k", "x"}, {"v", 1}}, true},
        {json::parse(R"({"v":1.0})"), json{{"v", 1}}, false},
        {json::parse("[1,[2.5]]"), json::parse("[1,[2.5]]"), true},
        {json::parse("[1,[2]]"), json::parse("[1,[2.0]]"), false},
        {json{{"a", 1}}, json{{"a", 1}, {"b", 2}}, false},
        {json(nullptr), json::object(), false},
        {json("1"), json(1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvik_common::json::same_json_value(c.a, c.b), c.same) << c.a.dump() << " vs " << c.b.dump();
        EXPECT_EQ(orvik_common::json::same_json_value(c.b, c.a), c.same) << c.b.dump() << " vs " << c.a.dump();
    }
}
