#include "orvik_native/bridge/json_answer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"

namespace json_answer_test {

using orvik_native::bridge::AnswerTypeError;
using orvik_native::bridge::objectAnswer;
using orvik_native::bridge::objectListAnswer;

TEST(JsonAnswerTest, AnObjectAnswerMustBeAnObject) {
    EXPECT_EQ(objectAnswer(R"({"enabled":true,"registration":null})", "The assignment").at("enabled"), true);
    EXPECT_TRUE(objectAnswer("{}", "The assignment").empty());
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "The assignment must be a JSON object, not an array."},
        {"[{}]", "The assignment must be a JSON object, not an array."},
        {"null", "The assignment must be a JSON object, not null."},
        {"\"{}\"", "The assignment must be a JSON object, not a text."},
        {"12", "The assignment must be a JSON object, not a number."},
        {"true", "The assignment must be a JSON object, not a truth value."},
    };
    for (const auto& c : cases) {
        try {
            objectAnswer(c.text, "The assignment");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const AnswerTypeError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(JsonAnswerTest, AListAnswerMustHoldOnlyObjectsAndKeepsTheirOrder) {
    const auto items = objectListAnswer(R"([{"id":"b"},{"id":"a"}])", "The outbox");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].at("id"), "b");
    EXPECT_EQ(items[1].at("id"), "a");
    EXPECT_TRUE(objectListAnswer("[]", "The outbox").empty());
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{}", "The outbox must be an array of JSON objects, not an object."},
        {"null", "The outbox must be an array of JSON objects, not null."},
        {R"([{"id":"a"},null])", "The outbox must be an array of JSON objects; item 1 is null."},
        {R"([{"id":"a"},["x"]])", "The outbox must be an array of JSON objects; item 1 is an array."},
        {R"(["a"])", "The outbox must be an array of JSON objects; item 0 is a text."},
    };
    for (const auto& c : cases) {
        try {
            objectListAnswer(c.text, "The outbox");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const AnswerTypeError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(JsonAnswerTest, TextThatIsNotJsonFailsWithTheReadersError) {
    EXPECT_THROW(objectAnswer("{", "The assignment"), orvik_common::json::ParseError);
    EXPECT_THROW(objectListAnswer("", "The outbox"), orvik_common::json::ParseError);
}

}  // namespace json_answer_test
