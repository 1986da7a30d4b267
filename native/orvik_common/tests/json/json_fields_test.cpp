#include "orvik_common/json/json_fields.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvik_common::json {
namespace {

using nlohmann::json;

// Thrown by the test's refusal: which field and what it had to be.
struct Refused : std::runtime_error {
    Refused(std::string key, Expect expected, bool missing)
        : std::runtime_error(key), key(std::move(key)), expected(expected), missing(missing) {}
    std::string key;
    Expect expected;
    bool missing;
};

Fields strict(const json& value) {
    return Fields(value,
                  [](const FieldFault& f) { throw Refused(std::string(f.key), f.expected, f.found == nullptr); });
}

const json kRecord = json::parse(R"({"t":"x","n":2.5,"i":-7,"big":18446744073709551615,"b":true,"l":[1],
                                     "z":null,"o":{"k":1}})");

TEST(JsonFieldsTest, LenientReadsFallBackForMissingNullAndMistypedFields) {
    const Fields f(kRecord);
    EXPECT_EQ(f.text("t"), "x");
    EXPECT_EQ(f.text("n"), "");
    EXPECT_EQ(f.text("z", "none"), "none");
    EXPECT_EQ(f.text("gone", "none"), "none");
    EXPECT_EQ(f.optional_text("t"), "x");
    EXPECT_EQ(f.optional_text("b"), std::nullopt);
    EXPECT_EQ(f.optional_text("z"), std::nullopt);
    ASSERT_NE(f.find_text("t"), nullptr);
    EXPECT_EQ(*f.find_text("t"), "x");
    EXPECT_EQ(f.find_text("l"), nullptr);
    EXPECT_EQ(f.number("n"), 2.5);
    EXPECT_EQ(f.number("i"), -7);
    EXPECT_EQ(f.number("t", 9), 9);
    EXPECT_EQ(f.number("z", 9), 9);
    EXPECT_EQ(f.optional_number("n"), 2.5);
    EXPECT_EQ(f.optional_number("t"), std::nullopt);
    EXPECT_EQ(f.integer("i"), -7);
    EXPECT_EQ(f.integer("n", 4), 4) << "a real is not an integer";
    EXPECT_EQ(f.integer("big", 4), 4) << "past 64 signed bits";
    EXPECT_TRUE(f.flag("b"));
    EXPECT_TRUE(f.flag("t", true));
    EXPECT_EQ(f.optional_flag("b"), true);
    EXPECT_EQ(f.optional_flag("n"), std::nullopt);
    EXPECT_EQ(f.list("l"), json::array({1}));
    EXPECT_EQ(f.list("o"), json::array());
    EXPECT_EQ(f.list("gone"), json::array());
    EXPECT_EQ(f.find("gone"), nullptr);
    ASSERT_NE(f.find("z"), nullptr) << "null is present";
    EXPECT_TRUE(f.at("gone").is_null());
    EXPECT_EQ(f.at("o"), json::parse(R"({"k":1})"));
    EXPECT_TRUE(f.required("gone").is_null());
    EXPECT_FALSE(f.strict());

    for (const json& not_object : {json(nullptr), json::array({1}), json("t"), json(3)}) {
        const Fields none(not_object);
        EXPECT_EQ(none.find("t"), nullptr) << not_object.dump();
        EXPECT_EQ(none.text("t", "f"), "f") << not_object.dump();
        EXPECT_EQ(none.number("t", 1), 1) << not_object.dump();
    }
}

TEST(JsonFieldsTest, StrictReadsReportTheFieldThatFailed) {
    struct Case {
        const char* name;
        std::function<void(const Fields&)> read;
        const char* key;
        Expect expected;
        bool missing;
    };
    const Case cases[] = {
        {"text holds a number", [](const Fields& f) { f.text("n"); }, "n", Expect::Text, false},
        {"text holds null", [](const Fields& f) { f.text("z"); }, "z", Expect::Text, false},
        {"optional text holds a flag", [](const Fields& f) { f.optional_text("b"); }, "b", Expect::TextOrNull, false},
        {"text pointer holds a list", [](const Fields& f) { f.find_text("l"); }, "l", Expect::TextOrNull, false},
        {"number holds text", [](const Fields& f) { f.number("t"); }, "t", Expect::Number, false},
        {"number holds null", [](const Fields& f) { f.number("z"); }, "z", Expect::Number, false},
        {"optional number holds text", [](const Fields& f) { f.optional_number("t"); }, "t", Expect::NumberOrNull,
         false},
        {"integer holds a real", [](const Fields& f) { f.integer("n"); }, "n", Expect::Integer, false},
        {"integer past 64 signed bits", [](const Fields& f) { f.integer("big"); }, "big", Expect::Integer, false},
        {"flag holds text", [](const Fields& f) { f.flag("t"); }, "t", Expect::Flag, false},
        {"optional flag holds a number", [](const Fields& f) { f.optional_flag("n"); }, "n", Expect::FlagOrNull, false},
        {"list holds an object", [](const Fields& f) { f.list("o"); }, "o", Expect::List, false},
        {"required field missing", [](const Fields& f) { f.required("gone"); }, "gone", Expect::Any, true},
    };
    for (const auto& c : cases) {
        try {
            c.read(strict(kRecord));
            ADD_FAILURE() << c.name << ": read";
        } catch (const Refused& r) {
            EXPECT_EQ(r.key, c.key) << c.name;
            EXPECT_EQ(r.expected, c.expected) << c.name;
            EXPECT_EQ(r.missing, c.missing) << c.name;
        }
    }

    // Missing fields still read their fallback; null reads none where none is allowed.
    const Fields f = strict(kRecord);
    EXPECT_TRUE(f.strict());
    EXPECT_EQ(f.text("gone", "none"), "none");
    EXPECT_EQ(f.number("gone", 3), 3);
    EXPECT_EQ(f.integer("gone", 3), 3);
    EXPECT_FALSE(f.flag("gone"));
    EXPECT_EQ(f.optional_text("z"), std::nullopt);
    EXPECT_EQ(f.optional_number("z"), std::nullopt);
    EXPECT_EQ(f.optional_flag("z"), std::nullopt);
    EXPECT_EQ(f.list("gone"), json::array());
    EXPECT_EQ(f.text("t"), "x");
    EXPECT_EQ(f.required("i"), json(-7));
}

TEST(JsonFieldsTest, ARefusalThatReturnsStillStopsTheRead) {
    const Fields f(kRecord, [](const FieldFault&) {});
    EXPECT_THROW(f.text("n"), std::logic_error);
}

}  // namespace
}  // namespace orvik_common::json
